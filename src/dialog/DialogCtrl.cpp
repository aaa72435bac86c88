#include "dialog/DialogCtrl.h"

namespace ViewCtrl {

void DialogCtrl::Describe(Engine::TypeBuilder<DialogCtrl>& b) {
    b.Field("dialogSpecialSign", &DialogCtrl::dialogSpecialSign);
    b.Field("dialogData", &DialogCtrl::dialogData);
    b.Field("allEventData", &DialogCtrl::allEventData);
    b.Field("itemPoolData", &DialogCtrl::itemPoolData);
    b.Field("currentEvent", &DialogCtrl::currentEvent);
    b.Field("currentMap", &DialogCtrl::currentMap);
    b.Field("currentTeamData", &DialogCtrl::currentTeamData);
    b.Field("taskPoolData", &DialogCtrl::taskPoolData);
    b.Field("badgePoolData", &DialogCtrl::badgePoolData);
    b.Field("clickInternalCd", &DialogCtrl::clickInternalCd);
    b.Field("clickInternalCdMax", &DialogCtrl::clickInternalCdMax);
    b.Field("currentEventContent", &DialogCtrl::currentEventContent);
    b.Field("currentLine", &DialogCtrl::currentLine);
    b.Field("currentI", &DialogCtrl::currentI);
    b.Field("isPopOutComplete", &DialogCtrl::isPopOutComplete);
    b.Field("isWaitingForInput", &DialogCtrl::isWaitingForInput);
    b.Field("isRolling", &DialogCtrl::isRolling);
    b.Field("isTeamDialog", &DialogCtrl::isTeamDialog);
    b.Field("newHint", &DialogCtrl::newHint);
    b.Field("HintTransform", &DialogCtrl::HintTransform);
    b.Field("interactHint", &DialogCtrl::interactHint);
    b.Field("clickHint", &DialogCtrl::clickHint);
    b.Field("skipping", &DialogCtrl::skipping);
    b.Field("isCheckingLastDialog", &DialogCtrl::isCheckingLastDialog);
    b.Field("lastTransport", &DialogCtrl::lastTransport);
    b.Field("isUsingItem", &DialogCtrl::isUsingItem);
    b.Field("isOpeningPanel", &DialogCtrl::isOpeningPanel);
    b.Field("needSave", &DialogCtrl::needSave);
}

// The runner's behaviour follows in the next commit; until then it only registers.
void DialogCtrl::Awake() {
    SingleTon::Awake();
}
void DialogCtrl::OnEnable() {}
void DialogCtrl::OnDisable() {}
void DialogCtrl::Update() {}

}  // namespace ViewCtrl
