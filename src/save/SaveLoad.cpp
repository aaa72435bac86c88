#include "save/SaveLoad.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/ITaskBoard.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "save/SaveFiles.h"
#include "save/SaveJson.h"
#include "world/MapViewCtrl.h"

// Sections: reflection - per-record files - the whole game - events, items, task,
// triggers, badges, tasks, player.

namespace Utility {

namespace fs = std::filesystem;
using System::GameEvents;

// ---- reflection -------------------------------------------------------------------

void SaveLoad::Describe(Engine::TypeBuilder<SaveLoad>& b) {
    b.Field("dataBaseData", &SaveLoad::dataBaseData);
    b.Field("resetBaseData", &SaveLoad::resetBaseData);
    b.Field("playerProfile", &SaveLoad::playerProfile);
    b.Operation("SaveData", &SaveLoad::SaveData);
    b.Operation("LoadData", &SaveLoad::LoadData);
    b.Operation("SaveEvents", &SaveLoad::SaveEvents);
    b.Operation("LoadEvents", &SaveLoad::LoadEvents);
    b.Operation("SaveBackPackItems", &SaveLoad::SaveBackPackItems);
    b.Operation("LoadBackPackItems", &SaveLoad::LoadBackPackItems);
    b.Operation("SaveTask", &SaveLoad::SaveTask);
    b.Operation("LoadTask", &SaveLoad::LoadTask);
    b.Operation("SaveTrigger", &SaveLoad::SaveTrigger);
    b.Operation("LoadTrigger", &SaveLoad::LoadTrigger);
    b.Operation("SaveBadge", &SaveLoad::SaveBadge);
    b.Operation("LoadBadges", &SaveLoad::LoadBadges);
    b.Operation("SaveAchievements", &SaveLoad::SaveAchievements);
    b.Operation("LoadAchievement", &SaveLoad::LoadAchievement);
    b.Operation("SaveToDoList", &SaveLoad::SaveToDoList);
    b.Operation("LoadToDoList", &SaveLoad::LoadToDoList);
    b.Operation("SavePlayer", &SaveLoad::SavePlayer);
    b.Operation("LoadPlayer", &SaveLoad::LoadPlayer);
    b.Operation("ResetSoData", &SaveLoad::ResetSoData);
    b.Operation("ResetEventData", &SaveLoad::ResetEventData);
    b.Operation("ResetItemData", &SaveLoad::ResetItemData);
    b.Operation("ResetTaskData", &SaveLoad::ResetTaskData);
    b.Operation("ResetDialogData", &SaveLoad::ResetDialogData);
    b.Operation("ResetTriggerData", &SaveLoad::ResetTriggerData);
    b.Operation("ResetBadgeData", &SaveLoad::ResetBadgeData);
    b.Operation("ResetPlayerData", &SaveLoad::ResetPlayerData);
    b.Operation("ResetMapPictures", &SaveLoad::ResetMapPictures);
}

void SaveLoad::Awake() {
    SingleTon::Awake();
    // The game starts: a save a crash interrupted is finished or dropped, and the
    // temporary files it left are swept.
    SaveFiles::Recover(true);
}

template <class Put>
void SaveLoad::InBatch(Put&& put) {
    if (batch_) return put(*batch_);
    SaveFiles::Batch batch;
    put(batch);
    batch.Commit();
}

Model::DataBase* SaveLoad::Data(const char* operation) const {
    if (dataBaseData) return &dataBaseData->dataBase;
    Engine::Log::Write(std::string("SaveLoad.") + operation + ": dataBaseData is not set");
    return nullptr;
}

// ---- per-record files -----------------------------------------------------------------

namespace {

void LogNoPool(const char* operation, const char* pool) {
    Engine::Log::Write(std::string("SaveLoad.") + operation + ": " + pool + " is not set");
}

// Puts the saved half of every record of `pool`, in list order, each as
// folder/<name>.json. A folder is made only when a file goes into it.
template <class Record, class NameOf, class HalfOf>
void SaveEach(SaveFiles::Batch& batch, const std::vector<Record*>& pool, const std::string& folder,
              const char* what, NameOf nameOf, HalfOf halfOf, JsonForm form) {
    for (Record* record : pool) {
        if (!record) continue;
        const std::string& name = nameOf(*record);
        if (!SaveFiles::IsSafeName(name)) {
            SaveFiles::LogUnsafeName(what, name, "not saved");
            continue;
        }
        batch.Put(folder + "/" + name + ".json", SaveJson::Write(halfOf(*record), form));
    }
}

// Replaces the saved half of every record of `pool` that has a readable file; the
// others keep theirs. `check` looks at each record loaded.
template <class Record, class NameOf, class HalfOf, class Check>
void LoadEach(const std::vector<Record*>& pool, const std::string& folder, const char* what,
              NameOf nameOf, HalfOf halfOf, Check check) {
    for (Record* record : pool) {
        if (!record) continue;
        const std::string& name = nameOf(*record);
        if (!SaveFiles::IsSafeName(name)) {
            SaveFiles::LogUnsafeName(what, name, "not loaded");
            continue;
        }
        const std::string rel = folder + "/" + name + ".json";
        if (SaveFiles::Load(rel, halfOf(*record))) check(*record, rel);
    }
}
template <class Record, class NameOf, class HalfOf>
void LoadEach(const std::vector<Record*>& pool, const std::string& folder, const char* what,
              NameOf nameOf, HalfOf halfOf) {
    LoadEach(pool, folder, what, nameOf, halfOf, [](Record&, const std::string&) {});
}

// An event's section must be one of its script's: before the first is the first,
// past the last (a script that has fewer sections since) is the last.
void CheckSection(Model::EventDataSo& event, const std::string& rel) {
    int& index = event.eventSaveData.eventIndex;
    if (index < 0) {
        SaveFiles::LogNormalised(rel, "section " + std::to_string(index) + " is section 0");
        index = 0;
        return;
    }
    if (!event.eventDefaultSet.dialog) return;
    const std::string& script = event.eventDefaultSet.dialog->text;
    const int sections = 1 + static_cast<int>(std::count(script.begin(), script.end(), '|'));
    if (index >= sections) {
        SaveFiles::LogNormalised(rel, "section " + std::to_string(index) + " is past the " +
                                          std::to_string(sections) + " of its script; section " +
                                          std::to_string(sections - 1) + " instead");
        index = sections - 1;
    }
}

const std::string& AssetName(const Engine::Asset& asset) {
    return asset.name;
}
Model::EventSaveData& EventHalf(Model::EventDataSo& e) {
    return e.eventSaveData;
}
Model::ItemSaveData& ItemHalf(Model::ItemDataSo& i) {
    return i.itemSaveData;
}
const std::string& BadgeName(const Model::BadgeDataSo& b) {
    return b.badgeDefaultSet.badgeID;
}
Model::BadgeSaveData& BadgeHalf(Model::BadgeDataSo& b) {
    return b.badgeSaveData;
}
const std::string& TaskName(const Model::TaskDataSo& t) {
    return t.taskDefaultSet.taskID;
}
Model::TaskSaveData& TaskHalf(Model::TaskDataSo& t) {
    return t.taskSaveData;
}

Engine::Text* TaskBox(const char* operation) {
    System::ITaskBoard* panel = System::TaskBoard();
    Engine::Text* box = panel ? panel->TaskText() : nullptr;
    if (!box)
        Engine::Log::Write(std::string("SaveLoad.") + operation +
                           (panel ? ": TaskUICtrl has no taskBox" : ": there is no TaskUICtrl") +
                           "; the task text is skipped");
    return box;
}

}  // namespace

// ---- the whole game -------------------------------------------------------------------

void SaveLoad::SaveData(int slot) {
    // One batch: the files of this save change together or not at all.
    SaveFiles::Batch batch;
    batch_ = &batch;
    SaveEvents(slot);
    SaveBackPackItems(slot);
    SaveTask(slot);
    SaveTrigger(slot);
    SaveBadge(slot);
    SavePlayer();
    batch_ = nullptr;
    batch.Commit();
}

void SaveLoad::LoadData(int slot) {
    // A save a crash interrupted after it was complete is finished before it is read.
    SaveFiles::Recover(false);
    // One pass over the files: they share the open folders.
    SaveFiles::Reading reading;
    // Map animations are not saved: the loaded game starts from the authored pictures.
    ResetMapPictures();
    LoadEvents(slot);
    LoadBackPackItems(slot);
    LoadTask(slot);
    LoadTrigger(slot);
    GameEvents::updateItemInterface.Raise();
    GameEvents::updateEvents.Raise();
    if (ViewCtrl::MapViewCtrl* maps = ViewCtrl::MapViewCtrl::Instance())
        maps->ShowTheLoadedMap();
    else
        Engine::Log::Write(
            "SaveLoad.LoadData: there is no MapViewCtrl; the loaded map is not shown");
    LoadBadges(slot);
    // Achievements are saved the moment one is finished; a continue brings them back
    // with the rest of the game.
    LoadAchievement();
    LoadPlayer();
}

// ---- events ---------------------------------------------------------------------------

void SaveLoad::SaveEvents(int slot) {
    Model::DataBase* data = Data("SaveEvents");
    if (!data) return;
    if (!data->eventPoolData) return LogNoPool("SaveEvents", "eventPoolData");
    InBatch([&](SaveFiles::Batch& batch) {
        SaveEach(batch, data->eventPoolData->eventPool, SaveFiles::Folder("Event", slot), "event",
                 AssetName, EventHalf, JsonForm::Indented);
    });
}

void SaveLoad::LoadEvents(int slot) {
    Model::DataBase* data = Data("LoadEvents");
    if (!data) return;
    if (!data->eventPoolData) return LogNoPool("LoadEvents", "eventPoolData");
    LoadEach(data->eventPoolData->eventPool, SaveFiles::Folder("Event", slot), "event", AssetName,
             EventHalf, CheckSection);
}

// ---- items ----------------------------------------------------------------------------

void SaveLoad::SaveBackPackItems(int slot) {
    Model::DataBase* data = Data("SaveBackPackItems");
    if (!data) return;
    if (!data->backPackItemPoolData) return LogNoPool("SaveBackPackItems", "backPackItemPoolData");
    InBatch([&](SaveFiles::Batch& batch) {
        SaveEach(batch, data->backPackItemPoolData->itemDataPool, SaveFiles::Folder("Item", slot),
                 "item", AssetName, ItemHalf, JsonForm::Compact);
    });
}

void SaveLoad::LoadBackPackItems(int slot) {
    Model::DataBase* data = Data("LoadBackPackItems");
    if (!data) return;
    Model::ItemPoolSo* pool = data->backPackItemPoolData;
    if (!pool) return LogNoPool("LoadBackPackItems", "backPackItemPoolData");
    pool->itemHasPool.clear();
    const std::string folder = SaveFiles::Folder("Item", slot);
    for (Model::ItemDataSo* item : pool->itemDataPool) {
        if (!item) continue;
        if (SaveFiles::IsSafeName(item->name))
            SaveFiles::Load(folder + "/" + item->name + ".json", item->itemSaveData);
        else
            SaveFiles::LogUnsafeName("item", item->name, "not loaded");
        // File or not, the backpack lists exactly the items held.
        if (item->itemSaveData.itemState == Model::ItemState::已获得)
            pool->itemHasPool.push_back(item);
    }
    GameEvents::updateItemInterface.Raise();
}

// ---- task text ------------------------------------------------------------------------

void SaveLoad::SaveTask(int /*slot*/) {
    Engine::Text* box = TaskBox("SaveTask");
    if (!box) return;
    InBatch([&](SaveFiles::Batch& batch) { batch.Put("Task.json", box->text); });
}

void SaveLoad::LoadTask(int /*slot*/) {
    Engine::Text* box = TaskBox("LoadTask");
    if (!box) return;
    const std::string file = "Task.json";
    std::optional<std::string> text = SaveFiles::ReadExisting(file, SaveFiles::kTaskLimit);
    if (!text) return;
    // The sentence is compared with the mini-games' sentences and counted in
    // characters; bytes that are not text cannot be the game's own sentence.
    if (!Engine::Utf8::IsValid(*text)) return SaveFiles::LogRefused(file, "is not UTF-8 text");
    // The game writes no byte-order mark; one in front is not part of the sentence.
    if (text->starts_with("\xEF\xBB\xBF")) {
        text->erase(0, 3);
        SaveFiles::LogNormalised(file, "a byte-order mark in front is dropped");
    }
    box->text = std::move(*text);
}

// ---- triggers -------------------------------------------------------------------------

void SaveLoad::SaveTrigger(int slot) {
    Model::DataBase* data = Data("SaveTrigger");
    if (!data) return;
    if (!data->allTriggerData) return LogNoPool("SaveTrigger", "allTriggerData");
    InBatch([&](SaveFiles::Batch& batch) {
        batch.Put("Trigger" + std::to_string(slot) + ".json",
                  SaveJson::Write(data->allTriggerData->allTriggers, JsonForm::Indented));
    });
}

void SaveLoad::LoadTrigger(int slot) {
    Model::DataBase* data = Data("LoadTrigger");
    if (!data) return;
    Model::TriggerPoolSo* triggers = data->allTriggerData;
    if (!triggers) return LogNoPool("LoadTrigger", "allTriggerData");
    const std::string file = "Trigger" + std::to_string(slot) + ".json";
    if (SaveFiles::Load(file, triggers->allTriggers, SaveFiles::kTriggerLimit)) {
        // A step no script can reach is taken as the trigger's start.
        for (Model::Triggers& t : triggers->allTriggers.triggerPool)
            if (t.triggerStep > Model::Triggers::kStepLimit ||
                t.triggerStep < -Model::Triggers::kStepLimit) {
                SaveFiles::LogNormalised(file, "the step " + std::to_string(t.triggerStep) +
                                                   " of \"" + t.id + "\" is beyond " +
                                                   std::to_string(Model::Triggers::kStepLimit) +
                                                   "; step 0 instead");
                t.triggerStep = 0;
            }
    }
    // A game saved before a trigger was added to the story still gets that trigger.
    std::vector<Model::Triggers>& pool = triggers->allTriggers.triggerPool;
    for (const std::string& id : triggers->triggerIDs.triggerIDs) {
        bool present = false;
        for (const Model::Triggers& t : pool)
            if (t.id == id) {
                present = true;
                break;
            }
        if (!present) pool.push_back(Model::Triggers{id, 0});
    }
}

// ---- badges ---------------------------------------------------------------------------

void SaveLoad::SaveBadge(int slot) {
    Model::DataBase* data = Data("SaveBadge");
    if (!data) return;
    if (!data->allBadgeData) return LogNoPool("SaveBadge", "allBadgeData");
    InBatch([&](SaveFiles::Batch& batch) {
        SaveEach(batch, data->allBadgeData->allBadges, SaveFiles::Folder("Badge", slot), "badge",
                 BadgeName, BadgeHalf, JsonForm::Indented);
    });
}

void SaveLoad::LoadBadges(int slot) {
    Model::DataBase* data = Data("LoadBadges");
    if (!data) return;
    if (!data->allBadgeData) return LogNoPool("LoadBadges", "allBadgeData");
    LoadEach(data->allBadgeData->allBadges, SaveFiles::Folder("Badge", slot), "badge", BadgeName,
             BadgeHalf);
}

// ---- achievements and to-dos (the task pool may be absent: then there are none) -------

void SaveLoad::SaveAchievements() {
    Model::DataBase* data = Data("SaveAchievements");
    if (!data || !data->taskPoolData) return;
    InBatch([&](SaveFiles::Batch& batch) {
        SaveEach(batch, data->taskPoolData->allAchievement, "Achievement", "achievement", TaskName,
                 TaskHalf, JsonForm::Indented);
    });
}

void SaveLoad::LoadAchievement() {
    Model::DataBase* data = Data("LoadAchievement");
    if (!data || !data->taskPoolData) return;
    LoadEach(data->taskPoolData->allAchievement, "Achievement", "achievement", TaskName, TaskHalf);
}

void SaveLoad::SaveToDoList(int slot) {
    Model::DataBase* data = Data("SaveToDoList");
    if (!data || !data->taskPoolData) return;
    InBatch([&](SaveFiles::Batch& batch) {
        SaveEach(batch, data->taskPoolData->allToDoList, SaveFiles::Folder("ToDo", slot), "to-do",
                 TaskName, TaskHalf, JsonForm::Indented);
    });
}

void SaveLoad::LoadToDoList(int slot) {
    Model::DataBase* data = Data("LoadToDoList");
    if (!data || !data->taskPoolData) return;
    LoadEach(data->taskPoolData->allToDoList, SaveFiles::Folder("ToDo", slot), "to-do", TaskName,
             TaskHalf);
}

// ---- player ---------------------------------------------------------------------------

void SaveLoad::SavePlayer() {
    InBatch([&](SaveFiles::Batch& batch) {
        batch.Put("Player.json", SaveJson::Write(playerProfile, JsonForm::Indented));
    });
}

void SaveLoad::LoadPlayer() {
    SaveFiles::Load("Player.json", playerProfile);
}

}  // namespace Utility
