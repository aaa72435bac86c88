/*
 * Walks through a procedure laid down in a table: kSteps says in which state a step is right and
 * which state follows. InfusionSteps finds the row for the tapped object, lets ClickWord judge it
 * and perhaps advance infusionState, then sets the pictures from the resulting state. The solver
 * follows the same table from the current state to its end.
 */
#include "minigames/MiniGame13Infusion.h"

#include "engine/SceneObject.h"
#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
using Sound = MusicCtrl::SoundType;

constexpr GameEnd kEnd{.leaveShowsWinSign = true,
                       .leavePlaysSuccess = true,
                       .removalDelay = 2,
                       .eventID = "s12_e01",
                       .section = 13,
                       .form = ReturnForm::指定事件};

// Each row's next state is the state of the row below it. The solver relies on this order, and a
// gap in the chain would leave the game in a state where no step is right.
constexpr InfusionStep kSteps[] = {
    {"Nipper", "Start", "Nipper", "拿点酒精棉球给小熊消毒吧！", "这是镊子，现在用不着。"},
    {"Cotton", "Nipper", "Cotton", "给小熊擦擦消毒吧", "这是酒精棉球，不能直接用手拿"},
    {"Clean", "Cotton", "Clean", "可以放置注射针啦", "小熊在等你帮他注射"},
    {"Needle", "Clean", "Needle", "固定一下注射针吧", "放置注射针之前要做好准备工作哦！"},
    {"Paste", "Needle", "Win", "成功啦！", "固定胶布现在还用不到哦！"},
};
}  // namespace

void MiniGame13Infusion::Describe(Engine::TypeBuilder<MiniGame13Infusion>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("infusionState", &MiniGame13Infusion::infusionState);
    b.Field("Nipper", &MiniGame13Infusion::Nipper);
    b.Field("Cotton", &MiniGame13Infusion::Cotton);
    b.Field("Clean", &MiniGame13Infusion::Clean);
    b.Field("Needle", &MiniGame13Infusion::Needle);
    b.Field("Paste", &MiniGame13Infusion::Paste);
    b.Field("bearNeedle", &MiniGame13Infusion::bearNeedle);
    b.Field("bearPaste", &MiniGame13Infusion::bearPaste);
    b.Operation("InfusionSteps", &MiniGame13Infusion::InfusionSteps);
}

GameEnd MiniGame13Infusion::EndRule() const {
    return kEnd;
}

std::span<const InfusionStep> MiniGame13Infusion::Steps() {
    return kSteps;
}

void MiniGame13Infusion::ClickWord(std::string_view state, std::string_view nextState,
                                   std::string_view rightHint, std::string_view wrongHint) {
    if (HasEnded()) return;
    if (infusionState == state) {
        SetHint(std::string(rightHint));
        infusionState = std::string(nextState);
        PlaySound(Sound::正确);
    } else {
        SetHint(std::string(wrongHint));
        PlaySound(Sound::错误);
    }
}

void MiniGame13Infusion::InfusionSteps(std::string step) {
    // Once won, a further tap would answer 错误 over the win: the game is over.
    if (HasEnded()) return;
    const InfusionStep* row = nullptr;
    for (const InfusionStep& s : kSteps)
        if (s.step == step) row = &s;
    if (!row) return;
    ClickWord(row->state, row->nextState, row->rightHint, row->wrongHint);

    // Read after ClickWord, so this is the new state after a right tap and the unchanged one after
    // a wrong tap.
    const std::string& state = infusionState;
    if (step == "Nipper") {
        Activate(Nipper, state != "Nipper");
    } else if (step == "Cotton" || step == "Clean") {
        // Cotton tapped in "Start" leaves the wiping target hidden. Tapped again in "Cotton" it is
        // answered as wrong, but the target stays. Wiping leads to "Clean", which hides it.
        Activate(Clean, state == "Cotton");
    } else if (step == "Needle") {
        Activate(Clean, state == "Cotton");
        // At its turn the state is now "Needle", so the needle leaves the tray and appears on the
        // arm. Tapped too early, it stays on the tray.
        Activate(Needle, state != "Needle");
        Activate(bearNeedle, state == "Needle");
    } else if (step == "Paste") {
        Activate(bearPaste, state == "Win");
        if (state == "Win") {
            Activate(Paste, false);
            BeginEnd();
            GameLeave();
        }
    }
}

// ---- the solver: the steps still to do, in their order

namespace {
GameMoves SolveMiniGame13Infusion(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame13Infusion&>(base);
    // Starts past the last row, so "Win", which is no row's state, gives no moves. In "Cotton" it
    // becomes 2, and the taps are Clean, Needle and Paste.
    std::size_t next = std::size(kSteps);
    for (std::size_t i = 0; i < std::size(kSteps); ++i)
        if (kSteps[i].state == game.infusionState) next = i;
    GameMoves moves;
    for (std::size_t i = next; i < std::size(kSteps); ++i) {
        const Engine::SceneObject* target = FindClickTarget(game, "InfusionSteps", kSteps[i].step);
        // The wiping target is hidden until the cotton is taken.
        if (!target && kSteps[i].step == "Clean" && game.Clean) target = game.Clean.Get();
        // One missing target drops the whole list, as the steps after it could not come right.
        if (!target) return {};
        moves.push_back({GameMove::Kind::Tap, PathUnder(*game.Object(), *target)});
    }
    return moves;
}
const bool kSolver = RegisterSolver("MiniGame13Infusion", &SolveMiniGame13Infusion);
}  // namespace

}  // namespace ViewCtrl::MiniGames
