#pragma once
// TriggerSet: the trigger rules of one event object. Whenever triggers may have changed
// (triggerFunc after every step change, enterScene when a map or the game is entered) it
// runs its rules in list order; a rule whose trigger is at its step fires: the event
// (the eventData of the DialogSet on the same object) moves to targetIndex unless that
// is -1, is shown or hidden by eventEnabled, and every active event object refreshes.
//
// It listens only while active, and becoming active does not run the rules: a map's
// rules take effect when the map is entered and enterScene is broadcast. A rule that
// fired stays in effect until a later rule or command changes the event again.

#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fresh.h"
#include "model/TriggerData.h"

// One rule: when theTrigger's id is at theTrigger's step, move the event and show it
// or hide it. theTrigger is a value of its own, not a reference into the store.
struct TriggerPair {
    BB_RECORD(TriggerPair)

    Model::Triggers theTrigger;
    int targetIndex = -1;       // the step the event moves to; -1 leaves the step alone
    bool eventEnabled = false;  // shown (true) or hidden (false) when the rule fires
};

class TriggerSet : public Engine::Component {
    BB_COMPONENT(TriggerSet)
  public:
    std::vector<TriggerPair> allTriggers;  // the rules, run in this order

    // Runs every rule; each one that fires broadcasts updateEvents once, so when several
    // fire the later one's visibility wins, and its step unless it is -1.
    void TriggerUpdate();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Each content mistake is logged once, not at every broadcast.
    void ReportOnce(const std::string& problem);
    Engine::Fresh<std::set<std::string>> reported_;
};
