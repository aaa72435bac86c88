/*
 * Wins on one action: DrinkSweet passes WinByAction the objects from before the drink, the one
 * from after it and the closing hint, and the solver plays that same action.
 */
#include "minigames/MiniGame08Sweet.h"

#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
constexpr GameEnd kEnd{.leaveShowsWinSign = false,
                       .leavePlaysSuccess = true,
                       .removalDelay = 2,
                       .eventID = "s05_e01",
                       .section = 11,
                       .form = ReturnForm::当前事件};
}  // namespace

void MiniGame08Sweet::Describe(Engine::TypeBuilder<MiniGame08Sweet>& b) {
    b.Inherit<OneActionGame>();
    b.Field("sweetWater", &MiniGame08Sweet::sweetWater);
    b.Field("bear", &MiniGame08Sweet::bear);
    b.Field("happyBear", &MiniGame08Sweet::happyBear);
    b.Operation("DrinkSweet", &MiniGame08Sweet::DrinkSweet);
}

GameEnd MiniGame08Sweet::EndRule() const {
    return kEnd;
}

BearComment MiniGame08Sweet::Comment() const {
    return {"小熊觉得好渴。", MusicCtrl::SoundType::错误};
}

void MiniGame08Sweet::DrinkSweet() {
    WinByAction({&sweetWater, &bear}, {&happyBear}, "喝了甜甜水，小熊觉得好开心啊！");
}

namespace {
GameMoves SolveMiniGame08Sweet(const MiniGameBase& game) {
    // The name has to match the one Describe gives the operation. It is plain text, so the
    // compiler does not notice when only one of the two is renamed.
    return SolveOneAction(game, "DrinkSweet");
}
const bool kSolver = RegisterSolver("MiniGame08Sweet", &SolveMiniGame08Sweet);
}  // namespace

}  // namespace ViewCtrl::MiniGames
