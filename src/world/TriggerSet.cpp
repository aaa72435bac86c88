/*
 * Applies an object's trigger rules to the event held by its DialogSet. Both broadcasts lead to
 * TriggerUpdate, which asks TriggerCtrl about each rule, writes the event's saved half and then
 * raises updateEvents. Rules are checked one after another against the live store, so a later rule
 * sees whatever an earlier refresh changed.
 */
#include "world/TriggerSet.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "world/DialogSet.h"
#include "world/TriggerCtrl.h"

using System::GameEvents;

void TriggerPair::Describe(Engine::TypeBuilder<TriggerPair>& b) {
    b.Field("theTrigger", &TriggerPair::theTrigger);
    b.Field("targetIndex", &TriggerPair::targetIndex);
    b.Field("eventEnabled", &TriggerPair::eventEnabled);
}

void TriggerSet::Describe(Engine::TypeBuilder<TriggerSet>& b) {
    b.Field("allTriggers", &TriggerSet::allTriggers);
    b.Operation("TriggerUpdate", &TriggerSet::TriggerUpdate);
}

void TriggerSet::OnEnable() {
    GameEvents::triggerFunc.Subscribe(this, &TriggerSet::TriggerUpdate);
    GameEvents::enterScene.Subscribe(this, &TriggerSet::TriggerUpdate);
}

// Mirrors OnEnable channel by channel, so each reactivation starts from no subscription and a
// broadcast runs the rules once.
void TriggerSet::OnDisable() {
    GameEvents::triggerFunc.Unsubscribe(this, &TriggerSet::TriggerUpdate);
    GameEvents::enterScene.Unsubscribe(this, &TriggerSet::TriggerUpdate);
}

void TriggerSet::ReportOnce(const std::string& problem) {
    // insert reports whether the text was new. A set is kept because several rules can fail in one
    // pass, and remembering only the last text would let them log in turn forever.
    if (reported_->insert(problem).second) Engine::Log::Write(problem);
}

void TriggerSet::TriggerUpdate() {
    TriggerCtrl* store = TriggerCtrl::Instance();
    if (!store || !store->allTriggers) {
        ReportOnce("TriggerSet on " + Object()->Path() + ": no trigger store (TriggerCtrl)");
        return;
    }
    // By index, with a copy of the rule: the refresh broadcast below runs other code.
    for (std::size_t i = 0; i < allTriggers.size(); ++i) {
        const TriggerPair pair = allTriggers[i];
        const std::string& id = pair.theTrigger.id;
        // False covers both a trigger at another step, which is normal, and an id the store lacks,
        // which is logged.
        if (!store->GetTrigger(id, pair.theTrigger.triggerStep)) {
            const auto& pool = store->allTriggers->allTriggers.triggerPool;
            if (std::none_of(pool.begin(), pool.end(),
                             [&](const Model::Triggers& t) { return t.id == id; }))
                ReportOnce("TriggerSet on " + Object()->Path() + ": no trigger \"" + id +
                           "\" in the store");
            continue;
        }
        Engine::Log::Write(std::to_string(pair.targetIndex));
        ViewCtrl::DialogSet* set = GetComponent<ViewCtrl::DialogSet>();
        Model::EventDataSo* event = set ? set->eventData : nullptr;
        if (!event) {
            ReportOnce("TriggerSet on " + Object()->Path() +
                       ": the rule fired but the object has no DialogSet with an event");
            continue;
        }
        // For example, a rule with target 3 and enabled, followed by one with -1 and disabled,
        // leaves the event at step 3 and hidden.
        if (pair.targetIndex != -1) event->eventSaveData.eventIndex = pair.targetIndex;
        event->eventSaveData.isHide = !pair.eventEnabled;
        // Raised after both fields are written, so listeners see the finished change.
        GameEvents::updateEvents.Raise();
    }
}
