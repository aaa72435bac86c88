#pragma once
// The save tests' game: the save pack (tests/fixtures/packs/save) loaded by TestWorld on a
// data folder of its own. The pack is a played game, one record of each kind with every
// saved half away from its default, and a scene with SaveLoad, the task panel, the trigger
// controller, three maps and three continue buttons. The data folder is a child ("data")
// of a fresh folder, so a test can see whether anything landed beside it.
//
//     SaveGame g;
//     g.save->SaveData(0);
//     EXPECT_TRUE(fs::exists(g.Data() / "Task.json"));

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/Text.h"
#include "model/DataBase.h"
#include "save/SaveLoad.h"
#include "support/TestWorld.h"
#include "ui/TaskUICtrl.h"

namespace SaveTest {

namespace fs = std::filesystem;

inline constexpr const char* kSavePack = "tests/fixtures/packs/save";

// A fresh folder under /tmp with the data folder "data" inside, removed when it goes.
struct DataRoot {
    fs::path root;
    fs::path data;
    DataRoot() {
        std::string pattern = (fs::temp_directory_path() / "bb-save-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        data = root / "data";
        fs::create_directories(data);
    }
    ~DataRoot() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    DataRoot(const DataRoot&) = delete;
    DataRoot& operator=(const DataRoot&) = delete;
};

// A pack with SaveLoad on "SaveLoad" and the task text on "TaskView/TaskText" (when the
// pack has a task panel), loaded on a fresh data root, with its pools at hand.
struct SaveGame {
    explicit SaveGame(const std::string& pack = kSavePack) : world(pack, folder.data) {}

    DataRoot folder;  // before the world, which saves into it
    TestWorld world;
    Utility::SaveLoad* save = &world.On<Utility::SaveLoad>("SaveLoad");
    Model::DataBase& db = save->dataBaseData->dataBase;
    Model::EventPoolSo& events = *db.eventPoolData;
    Model::ItemPoolSo& items = *db.backPackItemPoolData;
    Model::TaskPoolSo& tasks = *db.taskPoolData;
    Model::TriggerPoolSo& triggers = *db.allTriggerData;
    Model::BadgePool& badges = *db.allBadgeData;
    Engine::Text* taskBox =
        TaskUICtrl::Instance() ? TaskUICtrl::Instance()->taskBox.Get() : nullptr;

    template <class T>
    T* Record(const std::string& name) {
        return &world.Get<T>(name);
    }
    fs::path Data() const { return folder.data; }
};

}  // namespace SaveTest
