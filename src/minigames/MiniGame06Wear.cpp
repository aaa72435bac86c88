/*
 * Dresses the bear with a single action. The shared OneActionGame carries the flow, and this class
 * supplies the objects, the words, the end rule and a solver.
 */
#include "minigames/MiniGame06Wear.h"

#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
constexpr GameEnd kEnd{.leaveShowsWinSign = false,
                       .leavePlaysSuccess = true,
                       .removalDelay = 2,
                       .eventID = "s04_e01",
                       .section = 4,
                       .form = ReturnForm::当前事件};
}  // namespace

void MiniGame06Wear::Describe(Engine::TypeBuilder<MiniGame06Wear>& b) {
    b.Inherit<OneActionGame>();
    b.Field("cloth", &MiniGame06Wear::cloth);
    b.Field("bearCloth", &MiniGame06Wear::bearCloth);
    b.Operation("PutOnCloth", &MiniGame06Wear::PutOnCloth);
}

GameEnd MiniGame06Wear::EndRule() const {
    return kEnd;
}

BearComment MiniGame06Wear::Comment() const {
    return {"小熊觉得好痒。", MusicCtrl::SoundType::正确};
}

void MiniGame06Wear::PutOnCloth() {
    WinByAction({&cloth}, {&bearCloth}, "小熊穿上防护服啦！");
}

namespace {
// The string must match the operation name registered in Describe, since the compiler does not
// check one against the other.
GameMoves SolveMiniGame06Wear(const MiniGameBase& game) {
    return SolveOneAction(game, "PutOnCloth");
}
// Initialising this constant is what registers the solver, so no other call is needed.
const bool kSolver = RegisterSolver("MiniGame06Wear", &SolveMiniGame06Wear);
}  // namespace

}  // namespace ViewCtrl::MiniGames
