// The new-game reset of SaveLoad: every saved half back to the start its authored half
// gives, in memory only. The files of the earlier game stay until the next save
// overwrites them, so a continue before that save still finds that game.

#include <filesystem>
#include <system_error>

#include "core/GameEvents.h"
#include "core/IDialog.h"
#include "engine/Log.h"
#include "save/SaveFiles.h"
#include "save/SaveLoad.h"
#include "world/MapViewCtrl.h"

namespace Utility {

using System::GameEvents;

void SaveLoad::ResetSoData() {
    // First, so that an event object a 动画 line had put away is back to hear gameReset.
    ResetMapPictures();
    ResetEventData();
    ResetItemData();
    ResetTaskData();
    ResetDialogData();
    ResetTriggerData();
    ResetBadgeData();
    ResetPlayerData();
}

void SaveLoad::ForgetSavedGame() {
    // Slot 0 as SaveData writes it; the achievements and the player's name stay.
    const std::filesystem::path files[] = {SaveFiles::InRoot("Task.json"),
                                           SaveFiles::InRoot("Trigger0.json"),
                                           SaveFiles::InRoot(SaveFiles::Folder("Event", 0)),
                                           SaveFiles::InRoot(SaveFiles::Folder("Item", 0)),
                                           SaveFiles::InRoot(SaveFiles::Folder("Badge", 0)),
                                           SaveFiles::InRoot(SaveFiles::Folder("ToDo", 0))};
    for (const std::filesystem::path& file : files) {
        std::error_code ec;
        std::filesystem::remove_all(file, ec);
        if (ec)
            Engine::Log::Write("SaveLoad.ForgetSavedGame: " + file.string() +
                               " stays: " + ec.message());
    }
}

void SaveLoad::ResetMapPictures() {
    // A scene without maps has no pictures to put back.
    if (ViewCtrl::MapViewCtrl* maps = ViewCtrl::MapViewCtrl::Instance())
        maps->RestoreAuthoredPictures();
}

void SaveLoad::ResetEventData() {
    Model::DataBase* data = Data("ResetEventData");
    if (data && data->eventPoolData) {
        for (Model::EventDataSo* event : data->eventPoolData->eventPool) {
            if (!event) continue;
            Model::EventSaveData& save = event->eventSaveData;
            const Model::EventDefaultSet& start = event->eventDefaultSet;
            save.isNew = start.startIsNew;
            // A role's visibility follows where it stands (the event object derives
            // isHide from posID when it re-initializes on gameReset); other events
            // start hidden or shown as authored.
            if (!start.roleID.empty())
                save.posID = start.startPosID;
            else
                save.isHide = start.startIsHide;
            save.isTeamHide = false;
            save.eventIndex = 0;
            save.exchangeImageIndex = -1;
            save.isAuto = start.startIsAuto;
        }
    } else if (data) {
        Engine::Log::Write("SaveLoad.ResetEventData: eventPoolData is not set");
    }
    GameEvents::gameReset.Raise();
}

void SaveLoad::ResetItemData() {
    Model::DataBase* data = Data("ResetItemData");
    if (!data) return;
    Model::ItemPoolSo* pool = data->backPackItemPoolData;
    if (!pool) {
        Engine::Log::Write("SaveLoad.ResetItemData: backPackItemPoolData is not set");
        return;
    }
    pool->itemHasPool.clear();
    GameEvents::updateItemInterface.Raise();
    for (Model::ItemDataSo* item : pool->itemDataPool)
        if (item) item->itemSaveData.itemState = Model::ItemState::未获得;
}

void SaveLoad::ResetTaskData() {
    Model::DataBase* data = Data("ResetTaskData");
    if (!data || !data->taskPoolData) return;
    for (Model::TaskDataSo* todo : data->taskPoolData->allToDoList) {
        if (!todo) continue;
        todo->taskSaveData.taskProgress = Model::TaskProgress::Idle;
        todo->taskSaveData.stackNum = 0;
    }
    // An achievement's stack count is kept: only its progress starts over.
    for (Model::TaskDataSo* achievement : data->taskPoolData->allAchievement)
        if (achievement) achievement->taskSaveData.taskProgress = Model::TaskProgress::Idle;
}

void SaveLoad::ResetDialogData() {
    if (System::IDialog* dialog = System::Dialog()) dialog->Reset();
}

void SaveLoad::ResetTriggerData() {
    Model::DataBase* data = Data("ResetTriggerData");
    if (!data) return;
    Model::TriggerPoolSo* triggers = data->allTriggerData;
    if (!triggers) {
        Engine::Log::Write("SaveLoad.ResetTriggerData: allTriggerData is not set");
        return;
    }
    // The same TriggerSaveData object stays; only its list starts over.
    std::vector<Model::Triggers>& pool = triggers->allTriggers.triggerPool;
    pool.clear();
    for (const std::string& id : triggers->triggerIDs.triggerIDs)
        pool.push_back(Model::Triggers{id, 0});
}

void SaveLoad::ResetBadgeData() {
    Model::DataBase* data = Data("ResetBadgeData");
    if (!data) return;
    if (!data->allBadgeData) {
        Engine::Log::Write("SaveLoad.ResetBadgeData: allBadgeData is not set");
        return;
    }
    for (Model::BadgeDataSo* badge : data->allBadgeData->allBadges)
        if (badge) badge->badgeSaveData.isUnlock = false;
}

void SaveLoad::ResetPlayerData() {
    // The next game asks who is playing again; its first save overwrites Player.json.
    playerProfile = PlayerProfile{};
}

}  // namespace Utility
