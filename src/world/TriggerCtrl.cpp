/*
 * Looks triggers up by a linear scan over the store, for reading and writing steps.
 */
#include "world/TriggerCtrl.h"

void TriggerCtrl::Describe(Engine::TypeBuilder<TriggerCtrl>& b) {
    b.Field("allTriggers", &TriggerCtrl::allTriggers);
}

bool TriggerCtrl::GetTrigger(const std::string& triggerName, int triggerStep) const {
    if (!allTriggers) return false;
    // The first match decides: with steps 1 and 2 under one id, asking for 2 gives false.
    for (const Model::Triggers& trigger : allTriggers->allTriggers.triggerPool)
        if (trigger.id == triggerName) return trigger.triggerStep == triggerStep;
    return false;
}

void TriggerCtrl::SetTrigger(const std::string& triggerName, int triggerStep) {
    if (!allTriggers) return;
    for (Model::Triggers& trigger : allTriggers->allTriggers.triggerPool)
        if (trigger.id == triggerName) trigger.triggerStep = triggerStep;
}
