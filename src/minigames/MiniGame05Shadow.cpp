/*
 * Makes the contrast agent with three button handlers and no work per frame. The progress they
 * share is whether solidLight is active: AddSun turns it on, and AddWater either refuses without
 * it or swaps it for finalLight and ends the game. The nurse's step changes the picture and the
 * hint but is not a condition for the others.
 */
#include "minigames/MiniGame05Shadow.h"

#include "engine/SceneObject.h"
#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
using Sound = MusicCtrl::SoundType;

// leavePlaysSuccess is on here, as AddWater plays no winning sound of its own.
constexpr GameEnd kEnd{.leaveShowsWinSign = false,
                       .leavePlaysSuccess = true,
                       .removalDelay = 2,
                       .eventID = "s04_e01",
                       .section = 3,
                       .form = ReturnForm::当前事件};
}  // namespace

void MiniGame05Shadow::Describe(Engine::TypeBuilder<MiniGame05Shadow>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("sun", &MiniGame05Shadow::sun);
    b.Field("solidLight", &MiniGame05Shadow::solidLight);
    b.Field("finalLight", &MiniGame05Shadow::finalLight);
    b.Operation("FindSun", &MiniGame05Shadow::FindSun);
    b.Operation("AddSun", &MiniGame05Shadow::AddSun);
    b.Operation("AddWater", &MiniGame05Shadow::AddWater);
}

GameEnd MiniGame05Shadow::EndRule() const {
    return kEnd;
}

void MiniGame05Shadow::FindSun() {
    if (HasEnded()) return;
    Activate(sun);
    SetHint("萤火虫护士给了你一份阳光！");
    PlaySound(Sound::正确);
}

void MiniGame05Shadow::AddSun() {
    if (HasEnded()) return;
    Activate(solidLight);
    SetHint("阳光被放进了试管中啦！");
    PlaySound(Sound::正确);
}

void MiniGame05Shadow::AddWater() {
    if (HasEnded()) return;
    // The refusal comes before BeginEnd, so the child can fetch the light and try the water again.
    if (!solidLight || !solidLight->activeSelf()) {
        SetHint("要先找到阳光哦！");
        PlaySound(Sound::错误);
        return;
    }
    BeginEnd();
    SetHint("造影剂制造成功啦！");
    solidLight->SetActive(false);
    Activate(finalLight);
    Activate(winSign);
    GameLeave();
}

// ---- the solver: the sunlight into the tube if it is not there yet, then the water

namespace {
GameMoves SolveMiniGame05Shadow(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame05Shadow&>(base);
    GameMoves moves;
    // Light already in the tube leaves one tap, the water; otherwise there are up to three. The
    // nurse's tap is skipped if she is not found, but the tube is required because AddWater
    // depends on its light.
    if (!game.solidLight || !game.solidLight->activeSelf()) {
        const Engine::SceneObject* nurse = FindClickTarget(game, "FindSun");
        const Engine::SceneObject* tube = FindClickTarget(game, "AddSun");
        if (!tube) return {};
        if (nurse) moves.push_back({GameMove::Kind::Tap, PathUnder(*game.Object(), *nurse)});
        moves.push_back({GameMove::Kind::Tap, PathUnder(*game.Object(), *tube)});
    }
    const Engine::SceneObject* water = FindClickTarget(game, "AddWater");
    if (!water) return {};
    moves.push_back({GameMove::Kind::Tap, PathUnder(*game.Object(), *water)});
    return moves;
}
const bool kSolver = RegisterSolver("MiniGame05Shadow", &SolveMiniGame05Shadow);
}  // namespace

}  // namespace ViewCtrl::MiniGames
