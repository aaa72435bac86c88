#pragma once
// Triggers: named step counters that scripts advance and events react to. Unlike the
// other families there is one asset for all triggers, holding both halves.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"

namespace Model {

// One trigger and its current step. "当前地图" holds the number of the current map.
struct Triggers {
    BB_RECORD(Triggers)

    // Steps a story uses are small; a saved step beyond this (either way) is not one
    // the story reached, and loading takes it as step 0.
    static constexpr int kStepLimit = 1000000;

    std::string id;
    int triggerStep = 0;

    bool operator==(const Triggers&) const = default;
};

// The step of every trigger; saved as one file. Lookups take the first equal `id`.
struct TriggerSaveData {
    BB_RECORD(TriggerSaveData)

    std::vector<Triggers> triggerPool;

    bool operator==(const TriggerSaveData&) const = default;
};

// The id of every trigger, in the order a new game creates them.
struct TriggerDefaultSet {
    BB_RECORD(TriggerDefaultSet)

    std::vector<std::string> triggerIDs;
};

class TriggerPoolSo : public Engine::Asset {
    BB_RECORD(TriggerPoolSo)
    static constexpr std::string_view kTypeName = "TriggerPoolSo";
    using Engine::Asset::Asset;

    TriggerSaveData allTriggers;
    TriggerDefaultSet triggerIDs;
};

}  // namespace Model
