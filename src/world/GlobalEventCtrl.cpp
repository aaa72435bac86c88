/*
 * Changes item and event progress by text key: each search walks an authored pool, takes the first
 * match and writes into that asset's save data. UseItem and ItemUsed look items up by asset name
 * through ItemNamed, while AddItem and ItemHas go by item id. UseItem and AddItem also edit
 * itemHasPool, the list the backpack draws from. EventSet stores the step and then raises
 * updateEvents so that listeners read the new value.
 */
#include "world/GlobalEventCtrl.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "engine/Log.h"

namespace ViewCtrl {

namespace {

// The argument order decides the match: the first text is searched for the second.
// Contains("key_01", "key") is true, Contains("key", "key_01") is false. An empty `part` is found
// in every text, so an empty key takes the first non-null entry.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

void LogNoMatch(const char* operation, const std::string& what, const std::string& key) {
    Engine::Log::Write(std::string("GlobalEventCtrl.") + operation + ": no " + what +
                       " matches \"" + key + "\"");
}

}  // namespace

void GlobalEventCtrl::Describe(Engine::TypeBuilder<GlobalEventCtrl>& b) {
    b.Field("allEventData", &GlobalEventCtrl::allEventData);
    b.Field("itemPoolData", &GlobalEventCtrl::itemPoolData);
    b.Field("taskPoolData", &GlobalEventCtrl::taskPoolData);
    b.Operation("UseItem", &GlobalEventCtrl::UseItem);
    b.Operation("AddItem", &GlobalEventCtrl::AddItem);
    b.Operation("ItemUsed", &GlobalEventCtrl::MarkItemUsed);
}

bool GlobalEventCtrl::GlobalEventTrigger(const std::string& /*id*/) const {
    return false;
}

// The item whose asset name contains itemID (UseItem, ItemUsed); logs a miss.
Model::ItemDataSo* GlobalEventCtrl::ItemNamed(const std::string& itemID,
                                              const char* operation) const {
    if (!itemPoolData) {
        Engine::Log::Write(std::string("GlobalEventCtrl.") + operation +
                           ": itemPoolData is not set, \"" + itemID + "\" not looked up");
        return nullptr;
    }
    for (Model::ItemDataSo* item : itemPoolData->itemDataPool)
        if (item && Contains(item->name, itemID)) return item;
    LogNoMatch(operation, "item name", itemID);
    return nullptr;
}

void GlobalEventCtrl::UseItem(const std::string& itemID) {
    Model::ItemDataSo* item = ItemNamed(itemID, "UseItem");
    if (!item) return;
    auto& held = itemPoolData->itemHasPool;
    // An item that is not listed skips the erase, since erasing end() is undefined, but its state
    // still changes below.
    if (auto it = std::find(held.begin(), held.end(), item); it != held.end()) held.erase(it);
    item->itemSaveData.itemState = Model::ItemState::已消耗;
}

void GlobalEventCtrl::AddItem(const std::string& itemID) {
    if (!itemPoolData) {
        Engine::Log::Write("GlobalEventCtrl.AddItem: itemPoolData is not set, \"" + itemID +
                           "\" not looked up");
        return;
    }
    for (Model::ItemDataSo* item : itemPoolData->itemDataPool) {
        // The test runs the other way round from the other searches: the key must contain the id.
        // The key "item_12" therefore takes an item with id "item_1" if that one stands earlier in
        // the pool than "item_12".
        if (!item || !Contains(itemID, item->itemDefaultSet.id)) continue;
        itemPoolData->itemHasPool.push_back(item);
        item->itemSaveData.itemState = Model::ItemState::已获得;
        return;
    }
    LogNoMatch("AddItem", "item id", itemID);
}

// Changes the state alone; unlike UseItem it leaves the itemHasPool entry, which goes when
// ItemViewCtrl::SetHasItems next rebuilds the list from the states.
Model::ItemState GlobalEventCtrl::ItemUsed(const std::string& itemID) {
    if (Model::ItemDataSo* item = ItemNamed(itemID, "ItemUsed"))
        item->itemSaveData.itemState = Model::ItemState::已消耗;
    return Model::ItemState::已消耗;
}

Model::ItemState GlobalEventCtrl::ItemHas(const std::string& itemID) const {
    // Without a pool this answers without a log line, unlike the other operations.
    if (!itemPoolData) return Model::ItemState::未获得;
    for (const Model::ItemDataSo* item : itemPoolData->itemDataPool)
        if (item && Contains(item->itemDefaultSet.id, itemID)) return item->itemSaveData.itemState;
    LogNoMatch("ItemHas", "item id", itemID);
    return Model::ItemState::未获得;
}

void GlobalEventCtrl::EventSet(const std::string& eventName, int eventIndex) {
    if (!allEventData) {
        Engine::Log::Write("GlobalEventCtrl.EventSet: allEventData is not set, \"" + eventName +
                           "\" not looked up");
        return;
    }
    for (Model::EventDataSo* event : allEventData->eventPool) {
        if (!event || !Contains(event->name, eventName)) continue;
        // Stored before the raise, because handlers that read the step must find the new one. The
        // index is taken as given, with no range check.
        event->eventSaveData.eventIndex = eventIndex;
        System::GameEvents::updateEvents.Raise();
        return;
    }
    LogNoMatch("EventSet", "event name", eventName);
}

}  // namespace ViewCtrl
