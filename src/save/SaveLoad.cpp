#include "save/SaveLoad.h"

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

// Writes the saved half of every record of `pool`, in list order, each to
// folder/<name>.json. The folder is made by the first write, so an empty pool makes none.
template <class Record, class NameOf, class HalfOf>
void SaveEach(const std::vector<Record*>& pool, const fs::path& folder, const char* what,
              NameOf nameOf, HalfOf halfOf, JsonForm form) {
    SaveFiles::SweepTemporaries(folder);
    for (Record* record : pool) {
        if (!record) continue;
        const std::string& name = nameOf(*record);
        if (!SaveFiles::IsSafeName(name)) {
            SaveFiles::LogUnsafeName(what, name, "not saved");
            continue;
        }
        SaveFiles::Write(folder / (name + ".json"), SaveJson::Write(halfOf(*record), form));
    }
}

// Replaces the saved half of every record of `pool` that has a readable file; the
// others keep theirs.
template <class Record, class NameOf, class HalfOf>
void LoadEach(const std::vector<Record*>& pool, const fs::path& folder, const char* what,
              NameOf nameOf, HalfOf halfOf) {
    for (Record* record : pool) {
        if (!record) continue;
        const std::string& name = nameOf(*record);
        if (!SaveFiles::IsSafeName(name)) {
            SaveFiles::LogUnsafeName(what, name, "not loaded");
            continue;
        }
        SaveFiles::Load(folder / (name + ".json"), halfOf(*record));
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
    SaveEvents(slot);
    SaveBackPackItems(slot);
    SaveTask(slot);
    SaveTrigger(slot);
    SaveBadge(slot);
    SavePlayer();
}

void SaveLoad::LoadData(int slot) {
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
    SaveEach(data->eventPoolData->eventPool, SaveFiles::Folder("Event", slot), "event", AssetName,
             EventHalf, JsonForm::Indented);
}

void SaveLoad::LoadEvents(int slot) {
    Model::DataBase* data = Data("LoadEvents");
    if (!data) return;
    if (!data->eventPoolData) return LogNoPool("LoadEvents", "eventPoolData");
    LoadEach(data->eventPoolData->eventPool, SaveFiles::Folder("Event", slot), "event", AssetName,
             EventHalf);
}

// ---- items ----------------------------------------------------------------------------

void SaveLoad::SaveBackPackItems(int slot) {
    Model::DataBase* data = Data("SaveBackPackItems");
    if (!data) return;
    if (!data->backPackItemPoolData) return LogNoPool("SaveBackPackItems", "backPackItemPoolData");
    SaveEach(data->backPackItemPoolData->itemDataPool, SaveFiles::Folder("Item", slot), "item",
             AssetName, ItemHalf, JsonForm::Compact);
}

void SaveLoad::LoadBackPackItems(int slot) {
    Model::DataBase* data = Data("LoadBackPackItems");
    if (!data) return;
    Model::ItemPoolSo* pool = data->backPackItemPoolData;
    if (!pool) return LogNoPool("LoadBackPackItems", "backPackItemPoolData");
    pool->itemHasPool.clear();
    fs::path folder = SaveFiles::Folder("Item", slot);
    for (Model::ItemDataSo* item : pool->itemDataPool) {
        if (!item) continue;
        if (SaveFiles::IsSafeName(item->name))
            SaveFiles::Load(folder / (item->name + ".json"), item->itemSaveData);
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
    SaveFiles::SweepTemporaries(Engine::DataFolder::Path());
    SaveFiles::Write(SaveFiles::InRoot("Task.json"), box->text);
}

void SaveLoad::LoadTask(int /*slot*/) {
    Engine::Text* box = TaskBox("LoadTask");
    if (!box) return;
    fs::path file = SaveFiles::InRoot("Task.json");
    std::optional<std::string> text = SaveFiles::ReadExisting(file);
    if (!text) return;
    // The sentence is compared with the mini-games' sentences and counted in
    // characters; bytes that are not text cannot be the game's own sentence.
    if (!Engine::Utf8::IsValid(*text)) return SaveFiles::LogRefused(file, "is not UTF-8 text");
    box->text = std::move(*text);
}

// ---- triggers -------------------------------------------------------------------------

void SaveLoad::SaveTrigger(int slot) {
    Model::DataBase* data = Data("SaveTrigger");
    if (!data) return;
    if (!data->allTriggerData) return LogNoPool("SaveTrigger", "allTriggerData");
    SaveFiles::SweepTemporaries(Engine::DataFolder::Path());
    SaveFiles::Write(SaveFiles::InRoot("Trigger" + std::to_string(slot) + ".json"),
                     SaveJson::Write(data->allTriggerData->allTriggers, JsonForm::Indented));
}

void SaveLoad::LoadTrigger(int slot) {
    Model::DataBase* data = Data("LoadTrigger");
    if (!data) return;
    Model::TriggerPoolSo* triggers = data->allTriggerData;
    if (!triggers) return LogNoPool("LoadTrigger", "allTriggerData");
    SaveFiles::Load(SaveFiles::InRoot("Trigger" + std::to_string(slot) + ".json"),
                    triggers->allTriggers);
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
    SaveEach(data->allBadgeData->allBadges, SaveFiles::Folder("Badge", slot), "badge", BadgeName,
             BadgeHalf, JsonForm::Indented);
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
    SaveEach(data->taskPoolData->allAchievement, SaveFiles::InRoot("Achievement"), "achievement",
             TaskName, TaskHalf, JsonForm::Indented);
}

void SaveLoad::LoadAchievement() {
    Model::DataBase* data = Data("LoadAchievement");
    if (!data || !data->taskPoolData) return;
    LoadEach(data->taskPoolData->allAchievement, SaveFiles::InRoot("Achievement"), "achievement",
             TaskName, TaskHalf);
}

void SaveLoad::SaveToDoList(int slot) {
    Model::DataBase* data = Data("SaveToDoList");
    if (!data || !data->taskPoolData) return;
    SaveEach(data->taskPoolData->allToDoList, SaveFiles::Folder("ToDo", slot), "to-do", TaskName,
             TaskHalf, JsonForm::Indented);
}

void SaveLoad::LoadToDoList(int slot) {
    Model::DataBase* data = Data("LoadToDoList");
    if (!data || !data->taskPoolData) return;
    LoadEach(data->taskPoolData->allToDoList, SaveFiles::Folder("ToDo", slot), "to-do", TaskName,
             TaskHalf);
}

// ---- player ---------------------------------------------------------------------------

void SaveLoad::SavePlayer() {
    SaveFiles::SweepTemporaries(Engine::DataFolder::Path());
    SaveFiles::Write(SaveFiles::InRoot("Player.json"),
                     SaveJson::Write(playerProfile, JsonForm::Indented));
}

void SaveLoad::LoadPlayer() {
    SaveFiles::Load(SaveFiles::InRoot("Player.json"), playerProfile);
}

}  // namespace Utility
