/*
 * Steps a cell report forward one tap at a time, with reportState as its whole memory. The first
 * two branches of ShowReport show the next picture and set the state the following tap will meet;
 * the last one ends the game. The solver counts the taps left from the same strings, so a new
 * state has to be added in both places.
 */
#include "minigames/MiniGame18ReportLive.h"

#include "engine/SceneObject.h"
#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
using Sound = MusicCtrl::SoundType;

constexpr GameEnd kEnd{.leaveShowsWinSign = true,
                       .leavePlaysSuccess = true,
                       .removalDelay = 3,
                       .eventID = "s13_e01",
                       .section = 7,
                       .form = ReturnForm::指定事件};
}  // namespace

void MiniGame18ReportLive::Describe(Engine::TypeBuilder<MiniGame18ReportLive>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("normal", &MiniGame18ReportLive::normal);
    b.Field("cancer", &MiniGame18ReportLive::cancer);
    b.Field("cancerSpecial", &MiniGame18ReportLive::cancerSpecial);
    b.Field("reportState", &MiniGame18ReportLive::reportState);
    b.Operation("ShowReport", &MiniGame18ReportLive::ShowReport);
}

GameEnd MiniGame18ReportLive::EndRule() const {
    return kEnd;
}

void MiniGame18ReportLive::ShowReport() {
    if (HasEnded()) return;
    // Being an else-if chain, one call moves one step only, although the state changes inside it.
    // A state outside the three does nothing.
    if (reportState == "Normal") {
        reportState = "Cancer";
        PlaySound(Sound::正确);
        Activate(cancer);
        SetHint("这个细胞的确不太对。");
    } else if (reportState == "Cancer") {
        PlaySound(Sound::成功);
        SetHint("我已经找到问题出在哪里了。");
        Activate(cancerSpecial);
        reportState = "CancerSpecial";
    } else if (reportState == "CancerSpecial") {
        // The win sign and its sound are left to the flags in kEnd.
        BeginEnd();
        GameLeave();
    }
}

// ---- the solver: one tap on the report for each step left

namespace {
GameMoves SolveMiniGame18ReportLive(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame18ReportLive&>(base);
    const Engine::SceneObject* report = FindClickTarget(game, "ShowReport");
    if (!report) return {};
    int taps = 0;
    if (game.reportState == "Normal")
        taps = 3;
    else if (game.reportState == "Cancer")
        taps = 2;
    else if (game.reportState == "CancerSpecial")
        taps = 1;
    // The round brackets make a list of that many copies of one move: three from Normal, none for
    // an unknown state.
    return GameMoves(static_cast<std::size_t>(taps),
                     {GameMove::Kind::Tap, PathUnder(*game.Object(), *report)});
}
const bool kSolver = RegisterSolver("MiniGame18ReportLive", &SolveMiniGame18ReportLive);
}  // namespace

}  // namespace ViewCtrl::MiniGames
