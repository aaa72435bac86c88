// Saving and continuing a large game: 500 events, 100 items, 50 badges and 50
// triggers in slot 0 of a temporary data folder. Goals: a save after a dialog under
// 10 ms, the first save of a new game under 20 ms.
// A save is one batch: the new bytes of the files that changed go into one journal,
// flushed once, then those files are written over in place; the others cost a look at
// their stamp. The times depend on the disk (the flush above all), so the folder must
// be on a real one: $TMPDIR or /tmp, and each run is labelled with the file system it
// ran on ("tmpfs" says the figures are not the disk's).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/vfs.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "engine/DataFolder.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "model/DataBase.h"
#include "save/SaveFiles.h"
#include "save/SaveLoad.h"
#include "ui/TaskUICtrl.h"

namespace {

namespace fs = std::filesystem;

struct BigGame {
    fs::path folder;
    Engine::Scene scene;
    Model::AllDataBaseSo root{"AllDataBase"};
    Model::EventPoolSo events{"EventPool"};
    Model::ItemPoolSo items{"ItemPool"};
    Model::TriggerPoolSo triggers{"TriggerPool"};
    Model::BadgePool badges{"BadgePool"};
    std::vector<std::unique_ptr<Engine::Asset>> owned;
    Utility::SaveLoad* save = nullptr;
    Engine::Text* taskBox = nullptr;

    BigGame() {
        std::string pattern = (fs::temp_directory_path() / "bb-save-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        Engine::DataFolder::SetOverride(folder);
        System::GameEvents::ClearAll();
        for (int i = 0; i < 500; ++i) {
            auto e = std::make_unique<Model::EventDataSo>("s0" + std::to_string(i % 7 + 1) + "_e" +
                                                          std::to_string(i));
            e->eventSaveData.posID = "s01_pos" + std::to_string(i % 9);
            events.eventPool.push_back(e.get());
            owned.push_back(std::move(e));
        }
        for (int i = 0; i < 100; ++i) {
            auto it = std::make_unique<Model::ItemDataSo>("Item_" + std::to_string(i));
            items.itemDataPool.push_back(it.get());
            owned.push_back(std::move(it));
        }
        for (int i = 0; i < 50; ++i) {
            auto b = std::make_unique<Model::BadgeDataSo>("Badge_" + std::to_string(i));
            b->badgeDefaultSet.badgeID = "badge" + std::to_string(i);
            badges.allBadges.push_back(b.get());
            owned.push_back(std::move(b));
            std::string id = i == 0 ? "当前地图" : "触发" + std::to_string(i);
            triggers.triggerIDs.triggerIDs.push_back(id);
            triggers.allTriggers.triggerPool.push_back({id, 0});
        }
        root.dataBase.eventPoolData = &events;
        root.dataBase.backPackItemPoolData = &items;
        root.dataBase.allTriggerData = &triggers;
        root.dataBase.allBadgeData = &badges;
        save = scene.CreateObject("SaveLoad")->AddComponent<Utility::SaveLoad>();
        save->dataBaseData = &root;
        Engine::SceneObject* panel = scene.CreateObject("TaskView");
        auto* task = panel->AddComponent<TaskUICtrl>();
        taskBox = scene.CreateObject("TaskText", panel)->AddComponent<Engine::Text>();
        task->taskBox = taskBox;
        taskBox->text = "带着小熊去手术室";
    }
    ~BigGame() {
        Engine::DataFolder::SetOverride({});
        std::error_code ec;
        fs::remove_all(folder, ec);
        System::GameEvents::ClearAll();
    }

    // The file system the data folder is on, for the benchmark's label.
    std::string FileSystem() const {
        struct statfs fs {};
        if (::statfs(folder.c_str(), &fs) != 0) return "unknown file system";
        switch (static_cast<unsigned long>(fs.f_type)) {
            case 0xEF53:
                return "ext4";
            case 0x01021994:
                return "tmpfs";
            case 0x9123683E:
                return "btrfs";
            case 0x58465342:
                return "xfs";
            case 0xF2F52010:
                return "f2fs";
            case 0x794C7630:
                return "overlayfs";
            default:
                return "file system 0x" + ToHex(static_cast<unsigned long>(fs.f_type));
        }
    }
    static std::string ToHex(unsigned long v) {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string out;
        do {
            out.insert(out.begin(), kDigits[v % 16]);
            v /= 16;
        } while (v);
        return out;
    }

    // Every record moves on, as after a long dialog, so every file gets new bytes.
    void Play(int step) {
        for (auto* e : events.eventPool) e->eventSaveData.eventIndex = step;
        for (auto* i : items.itemDataPool)
            i->itemSaveData.itemState = static_cast<Model::ItemState>(step % 4);
        for (auto* b : badges.allBadges) b->badgeSaveData.isUnlock = step % 2;
        for (auto& t : triggers.allTriggers.triggerPool) t.triggerStep = step;
    }
};

// What a dialog typically changes: a few events, an item, a trigger, the task text.
void PlayADialog(BigGame& game, int step) {
    for (int i = 0; i < 5; ++i)
        game.events.eventPool[(step * 5 + i) % 500]->eventSaveData.eventIndex = step;
    game.items.itemDataPool[step % 100]->itemSaveData.itemState = Model::ItemState::已获得;
    game.triggers.allTriggers.triggerPool[step % 50].triggerStep = step;
    game.taskBox->text = "任务" + std::to_string(step);
}

// The worst case: every one of the 650 record files gets new bytes.
void BM_SaveData(benchmark::State& state) {
    BigGame game;
    state.SetLabel(game.FileSystem());
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Play(++step);
        state.ResumeTiming();
        game.save->SaveData(0);
    }
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save at the end of a dialog: nine files get new bytes, the others are compared.
void BM_SaveDataAfterADialog(benchmark::State& state) {
    BigGame game;
    state.SetLabel(game.FileSystem());
    game.save->SaveData(0);
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayADialog(game, ++step);
        state.ResumeTiming();
        game.save->SaveData(0);
    }
}
BENCHMARK(BM_SaveDataAfterADialog)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first save of a new game in a fresh run: the data folder holds the last game,
// every record is back at its start, and the run knows nothing of the files yet.
void BM_SaveNewGame(benchmark::State& state) {
    BigGame game;
    state.SetLabel(game.FileSystem());
    for (auto _ : state) {
        state.PauseTiming();
        game.Play(7);
        game.save->SaveData(0);
        game.Play(0);
        game.taskBox->text = "带着小熊去病房";
        Utility::SaveFiles::Forget();  // a new start
        state.ResumeTiming();
        game.save->SaveData(0);
    }
}
BENCHMARK(BM_SaveNewGame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadData(benchmark::State& state) {
    BigGame game;
    state.SetLabel(game.FileSystem());
    game.Play(3);
    game.save->SaveData(0);
    for (auto _ : state) {
        game.save->LoadData(0);
        benchmark::DoNotOptimize(game.items.itemHasPool.data());
    }
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
