/*
 * Describes the trigger records to the engine's type builder; the steps are nested as pool asset,
 * saved half, list, single trigger.
 */
#include "model/TriggerData.h"

namespace Model {

void Triggers::Describe(Engine::TypeBuilder<Triggers>& b) {
    b.Field("id", &Triggers::id);
    b.Field("triggerStep", &Triggers::triggerStep);
}

void TriggerSaveData::Describe(Engine::TypeBuilder<TriggerSaveData>& b) {
    b.Field("triggerPool", &TriggerSaveData::triggerPool);
}

void TriggerDefaultSet::Describe(Engine::TypeBuilder<TriggerDefaultSet>& b) {
    b.Field("triggerIDs", &TriggerDefaultSet::triggerIDs);
}

// `triggerIDs` here is the authored half, which itself holds a list of that name, so the ids lie
// at `triggerIDs.triggerIDs`.
void TriggerPoolSo::Describe(Engine::TypeBuilder<TriggerPoolSo>& b) {
    b.Field("allTriggers", &TriggerPoolSo::allTriggers);
    b.Field("triggerIDs", &TriggerPoolSo::triggerIDs);
}

}  // namespace Model
