/*
 * Wins the bone report game on its first accepted tap: ShowReport claims the end, sets the closing
 * hint and leaves, and the solver makes that same single tap.
 */
#include "minigames/MiniGame19ReportBone.h"

#include "engine/SceneObject.h"
#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
// ShowReport shows no win sign and plays no sound itself, so both flags are on.
constexpr GameEnd kEnd{.leaveShowsWinSign = true,
                       .leavePlaysSuccess = true,
                       .removalDelay = 3,
                       .eventID = "s13_e01",
                       .section = 6,
                       .form = ReturnForm::指定事件};
}  // namespace

void MiniGame19ReportBone::Describe(Engine::TypeBuilder<MiniGame19ReportBone>& b) {
    b.Inherit<MiniGameBase>();
    b.Operation("ShowReport", &MiniGame19ReportBone::ShowReport);
}

GameEnd MiniGame19ReportBone::EndRule() const {
    return kEnd;
}

void MiniGame19ReportBone::ShowReport() {
    // BeginEnd doubles as the guard: when it returns false, a repeated tap neither sets the hint
    // nor leaves again.
    if (!BeginEnd()) return;
    SetHint("好了，我已经知道该怎样对付痛痛虫了。");
    GameLeave();
}

// ---- the solver: one tap on the report

namespace {
GameMoves SolveMiniGame19ReportBone(const MiniGameBase& game) {
    const Engine::SceneObject* report = FindClickTarget(game, "ShowReport");
    if (!report) return {};
    return {{GameMove::Kind::Tap, PathUnder(*game.Object(), *report)}};
}
const bool kSolver = RegisterSolver("MiniGame19ReportBone", &SolveMiniGame19ReportBone);
}  // namespace

}  // namespace ViewCtrl::MiniGames
