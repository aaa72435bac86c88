#pragma once
// TriggerCtrl: the single-instance access to the trigger store. Readers take the path
// Instance() -> allTriggers -> allTriggers -> triggerPool at each use, because a
// continue replaces the saved half (TriggerSaveData) as a whole.

#include <string>

#include "core/SingleTon.h"
#include "model/TriggerData.h"

class TriggerCtrl : public Utility::SingleTon<TriggerCtrl> {
    BB_COMPONENT(TriggerCtrl)
  public:
    // The store; the content makes it the same pool the save and the reset use.
    Model::TriggerPoolSo* allTriggers = nullptr;

    // True when the first trigger with id triggerName is at exactly triggerStep;
    // false without such a trigger (or without a store).
    bool GetTrigger(const std::string& triggerName, int triggerStep) const;
    // Every trigger with id triggerName gets triggerStep; nothing without one.
    void SetTrigger(const std::string& triggerName, int triggerStep);
};
