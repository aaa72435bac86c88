/*
 * Supplies what is particular to this one-action game, the end rule, the bear's reply and the
 * winning operation, and leaves the flow to OneActionGame; the solver names that operation as its
 * move.
 */
#include "minigames/MiniGame09EarPhone.h"

#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
constexpr GameEnd kEnd{.leaveShowsWinSign = false,
                       .leavePlaysSuccess = true,
                       .removalDelay = 2,
                       .eventID = "s05_e01",
                       .section = 8,
                       .form = ReturnForm::当前事件};
}  // namespace

void MiniGame09EarPhone::Describe(Engine::TypeBuilder<MiniGame09EarPhone>& b) {
    b.Inherit<OneActionGame>();
    b.Field("earPhone", &MiniGame09EarPhone::earPhone);
    b.Field("bear", &MiniGame09EarPhone::bear);
    b.Field("bearEarphone", &MiniGame09EarPhone::bearEarphone);
    b.Field("happyBear", &MiniGame09EarPhone::happyBear);
    b.Operation("PutOnEarPhone", &MiniGame09EarPhone::PutOnEarPhone);
}

GameEnd MiniGame09EarPhone::EndRule() const {
    return kEnd;
}

BearComment MiniGame09EarPhone::Comment() const {
    return {"太吵啦太吵啦，小熊受不了啦!", MusicCtrl::SoundType::错误};
}

void MiniGame09EarPhone::PutOnEarPhone() {
    // The first list holds what stands in the scene before the action, the loose ear muffs and the
    // bothered bear; the second holds what takes their place, the bear at ease and the muffs he
    // wears.
    WinByAction({&earPhone, &bear}, {&happyBear, &bearEarphone},
                "小熊戴上耳罩啦，一下子就舒服了。");
}

namespace {
GameMoves SolveMiniGame09EarPhone(const MiniGameBase& game) {
    return SolveOneAction(game, "PutOnEarPhone");
}
const bool kSolver = RegisterSolver("MiniGame09EarPhone", &SolveMiniGame09EarPhone);
}  // namespace

}  // namespace ViewCtrl::MiniGames
