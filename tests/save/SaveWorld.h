#pragma once
// A small game world for the save tests: a temporary data folder, a scene with
// SaveLoad and the task panel, and pools of story records the tests fill.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "engine/DataFolder.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "model/DataBase.h"
#include "save/SaveLoad.h"
#include "ui/TaskUICtrl.h"

namespace SaveTest {

namespace fs = std::filesystem;

// A fresh folder under /tmp; the data folder points into it until destroyed. The data
// folder is a child ("data") so a test can see whether anything landed beside it.
struct TempDataFolder {
    fs::path root;
    fs::path data;
    TempDataFolder() {
        std::string pattern = (fs::temp_directory_path() / "bb-save-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        data = root / "data";
        fs::create_directories(data);
        Engine::DataFolder::SetOverride(data);
    }
    ~TempDataFolder() {
        Engine::DataFolder::SetOverride({});
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
};

// Everything a save touches. Pools are empty until a test adds records.
struct SaveWorld {
    TempDataFolder folder;
    Engine::Scene scene;
    Model::AllDataBaseSo root{"AllDataBase"};
    Model::EventPoolSo events{"EventPool"};
    Model::ItemPoolSo items{"ItemPool"};
    Model::TaskPoolSo tasks{"TaskPool"};
    Model::TriggerPoolSo triggers{"TriggerPool"};
    Model::BadgePool badges{"BadgePool"};
    std::vector<std::unique_ptr<Engine::Asset>> owned;
    Utility::SaveLoad* save = nullptr;
    TaskUICtrl* taskUI = nullptr;
    Engine::Text* taskBox = nullptr;

    explicit SaveWorld(bool withTaskPanel = true) {
        System::GameEvents::ClearAll();
        Model::DataBase& db = root.dataBase;
        db.eventPoolData = &events;
        db.backPackItemPoolData = &items;
        db.taskPoolData = &tasks;
        db.allTriggerData = &triggers;
        db.allBadgeData = &badges;
        save = scene.CreateObject("SaveLoad")->AddComponent<Utility::SaveLoad>();
        save->dataBaseData = &root;
        if (withTaskPanel) {
            Engine::SceneObject* panel = scene.CreateObject("TaskView");
            taskUI = panel->AddComponent<TaskUICtrl>();
            taskBox = scene.CreateObject("TaskText", panel)->AddComponent<Engine::Text>();
            taskUI->taskBox = taskBox;
        }
    }
    ~SaveWorld() { System::GameEvents::ClearAll(); }

    template <class T>
    T* Own(const std::string& name) {
        owned.push_back(std::make_unique<T>(name));
        return static_cast<T*>(owned.back().get());
    }
    Model::EventDataSo* AddEvent(const std::string& name) {
        auto* e = Own<Model::EventDataSo>(name);
        events.eventPool.push_back(e);
        return e;
    }
    Model::ItemDataSo* AddItem(const std::string& name, Model::ItemState state = {}) {
        auto* i = Own<Model::ItemDataSo>(name);
        i->itemDefaultSet.id = name;
        i->itemSaveData.itemState = state;
        items.itemDataPool.push_back(i);
        return i;
    }
    Model::BadgeDataSo* AddBadge(const std::string& id, bool unlocked = false) {
        auto* b = Own<Model::BadgeDataSo>("Badge_" + id);
        b->badgeDefaultSet.badgeID = id;
        b->badgeSaveData.isUnlock = unlocked;
        badges.allBadges.push_back(b);
        return b;
    }
    Model::TaskDataSo* AddAchievement(const std::string& id) {
        auto* t = Own<Model::TaskDataSo>("Achievement_" + id);
        t->taskDefaultSet.taskID = id;
        tasks.allAchievement.push_back(t);
        return t;
    }
    Model::TaskDataSo* AddToDo(const std::string& id) {
        auto* t = Own<Model::TaskDataSo>("ToDo_" + id);
        t->taskDefaultSet.taskID = id;
        tasks.allToDoList.push_back(t);
        return t;
    }
    // An authored trigger id, also present in the saved list at `step`.
    void AddTrigger(const std::string& id, int step = 0) {
        triggers.triggerIDs.triggerIDs.push_back(id);
        triggers.allTriggers.triggerPool.push_back({id, step});
    }

    fs::path Data() const { return folder.data; }
};

}  // namespace SaveTest
