/*
 * Takes the sleeping drink through three states, kept as strings in medicineState and read by
 * Update every frame: a timed look at the powder, the mixing, and the win. The buttons mostly
 * record what was pressed: AddFlavor appends to flavorRemix and FinishGame sets the last state.
 * The next Update turns that into hints, visible objects and the exit.
 */
#include "minigames/MiniGame02CalmMedicine.h"

#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
using Sound = MusicCtrl::SoundType;

constexpr GameEnd kEnd{.leaveShowsWinSign = false,
                       .leavePlaysSuccess = false,
                       .removalDelay = 2,
                       .eventID = "s03_e01",
                       .section = 7,
                       .form = ReturnForm::当前事件};

constexpr float kIntroSeconds = 4;
}  // namespace

void MiniGame02CalmMedicine::Describe(Engine::TypeBuilder<MiniGame02CalmMedicine>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("medicine", &MiniGame02CalmMedicine::medicine);
    b.Field("flavor", &MiniGame02CalmMedicine::flavor);
    b.Field("water", &MiniGame02CalmMedicine::water);
    b.Field("medicineState", &MiniGame02CalmMedicine::medicineState);
    b.Field("timeCount", &MiniGame02CalmMedicine::timeCount);
    b.Field("flavorRemix", &MiniGame02CalmMedicine::flavorRemix);
    b.Operation("AddFlavor", &MiniGame02CalmMedicine::AddFlavor);
    b.Operation("FinishGame", &MiniGame02CalmMedicine::FinishGame);
    b.Operation("ChooseFlavor", &MiniGame02CalmMedicine::ChooseFlavor);
}

GameEnd MiniGame02CalmMedicine::EndRule() const {
    return kEnd;
}

void MiniGame02CalmMedicine::Update() {
    if (medicineState == "开始") {
        Activate(medicine, true);
        Activate(flavor, false);
        Activate(water, false);
        SetHint("这是睡眠药粉，我们要把它做成睡眠药剂。");
        // The switch comes on the frame after the sum passes 4: with frames of 0.5 s, eight give
        // exactly 4.0 and still count, the ninth gives 4.5 and the tenth moves on.
        if (timeCount <= kIntroSeconds) {
            timeCount += Engine::Clock::deltaTime;
        } else {
            timeCount = 0;
            medicineState = "调味";
        }
    } else if (medicineState == "调味") {
        // The prompt stops with the first flavour, since ChooseFlavor then writes the mix to the
        // same hint.
        if (flavorRemix.empty()) SetHint("调个你喜欢的味道吧，然后加水就可以啦！");
        Activate(flavor, true);
        ChooseFlavor();
    } else if (medicineState == "结束") {
        // This state can last for many frames before the game is removed, so the flag lets the
        // sign and the exit happen once.
        if (!finished_.value) {
            finished_.value = true;
            SetHint("睡眠药完成啦！");
            Activate(winSign);
            GameLeave();
        }
    }
}

void MiniGame02CalmMedicine::AddFlavor(std::string flavorName) {
    if (HasEnded()) return;
    flavorRemix.push_back(std::move(flavorName));
    PlaySound(Sound::正确);
}

void MiniGame02CalmMedicine::FinishGame() {
    if (!BeginEnd()) return;
    medicineState = "结束";
    PlaySound(Sound::成功);
}

void MiniGame02CalmMedicine::ChooseFlavor() {
    std::string mix = "味";
    // Each entry goes in front, so 苹果 and then 草莓 grow the word from 味 to 苹果味 to 草莓苹果味. A flavour
    // added twice is spelled twice.
    for (const std::string& entry : flavorRemix) mix = entry + mix;
    if (!flavorRemix.empty()) SetHint(mix);
    if (Engine::Text* widget = hintText.Get()) widget->SetEnabled(widget->text != "味");
    Activate(water, !flavorRemix.empty());
}

// ---- the solver: out of the powder's intro, one flavour and the water

namespace {
GameMoves SolveMiniGame02CalmMedicine(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame02CalmMedicine&>(base);
    const Engine::SceneObject* flavour = FindClickTarget(game, "AddFlavor", {}, true);
    const Engine::SceneObject* water = FindClickTarget(game, "FinishGame", {}, true);
    if (!flavour || !water) return {};
    GameMoves moves;
    // The wait covers what is left of the intro: with 1.5 s counted it is 4 + 0.1 - 1.5 = 2.6 s.
    if (game.medicineState == "开始")
        moves.push_back({GameMove::Kind::Wait, "", kIntroSeconds + 0.1f - game.timeCount});
    moves.push_back({GameMove::Kind::Tap, PathUnder(*game.Object(), *flavour)});
    moves.push_back({GameMove::Kind::Tap, PathUnder(*game.Object(), *water)});
    return moves;
}
const bool kSolver = RegisterSolver("MiniGame02CalmMedicine", &SolveMiniGame02CalmMedicine);
}  // namespace

}  // namespace ViewCtrl::MiniGames
