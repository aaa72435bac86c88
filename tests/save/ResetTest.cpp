// The new-game reset: every saved half back to its authored start, in memory only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/DialogCtrl.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "save/SavePack.h"
#include "support/RunnerProbe.h"

using Model::ItemState;
using Model::TaskProgress;
using System::GameEvents;
using namespace SaveTest;

namespace {

constexpr const char* kResetPack = "tests/fixtures/packs/reset";

// The reset pack: a game mid-way, every saved half away from both its default and its
// authored start; the events s01_e01 and s07_e09 are ordinary, s01_role is a role by id
// and s01_named a role by name only. The scene holds SaveLoad, the task panel and the runner.
struct ResetTest : ::testing::Test {
    SaveGame w{kResetPack};

    template <class T>
    T* Record(const std::string& name) {
        return w.Record<T>(name);
    }
    Model::EventDataSo* PlayedEvent(const std::string& name) {
        return Record<Model::EventDataSo>(name);
    }
};

TEST_F(ResetTest, EventsGoBackToTheirStartAndRolesKeepTheirVisibility) {
    Model::EventDataSo* ordinary = PlayedEvent("s01_e01");
    Model::EventDataSo* role = PlayedEvent("s01_role");
    // A role by name only is a role for visibility, but resets like an ordinary event.
    Model::EventDataSo* namedOnly = PlayedEvent("s01_named");
    w.save->ResetEventData();
    // eventIndex, exchangeImageIndex, isHide, isNew, isTeamHide, isAuto, isUnlock, posID
    EXPECT_EQ(ordinary->eventSaveData,
              (Model::EventSaveData{0, -1, true, true, false, true, true, "played_pos"}));
    EXPECT_EQ(role->eventSaveData,
              (Model::EventSaveData{0, -1, false, true, false, true, true, "start_pos"}));
    EXPECT_EQ(namedOnly->eventSaveData, ordinary->eventSaveData);
}

TEST_F(ResetTest, EventObjectsHearGameResetOnceEveryEventIsBack) {
    Model::EventDataSo* first = PlayedEvent("s01_e01");
    Model::EventDataSo* last = PlayedEvent("s07_e09");
    ASSERT_EQ(first->eventSaveData.eventIndex + last->eventSaveData.eventIndex, 14);
    std::vector<int> seen;
    GameEvents::gameReset.SubscribeCallable(&seen, [&] {
        seen.push_back(first->eventSaveData.eventIndex + last->eventSaveData.eventIndex);
    });
    w.save->ResetEventData();
    EXPECT_EQ(seen, (std::vector<int>{0}));
}

TEST_F(ResetTest, ItemsAreNotObtainedAndTheEmptyBackpackRedraws) {
    Model::ItemDataSo* a = Record<Model::ItemDataSo>("Item_a");  // held
    Model::ItemDataSo* b = Record<Model::ItemDataSo>("Item_b");  // used up
    ASSERT_EQ(w.items.itemHasPool, (std::vector<Model::ItemDataSo*>{a}));
    std::vector<std::size_t> redraws;
    GameEvents::updateItemInterface.SubscribeCallable(
        &redraws, [&] { redraws.push_back(w.items.itemHasPool.size()); });
    w.save->ResetItemData();
    EXPECT_EQ(redraws, (std::vector<std::size_t>{0}));
    EXPECT_EQ(a->itemSaveData.itemState, ItemState::未获得);
    EXPECT_EQ(b->itemSaveData.itemState, ItemState::未获得);
}

TEST_F(ResetTest, ToDosStartOverAndAchievementsKeepTheirStack) {
    Model::TaskDataSo* todo = Record<Model::TaskDataSo>("ToDo_find");
    Model::TaskDataSo* achievement = Record<Model::TaskDataSo>("Achievement_brave");
    ASSERT_EQ(todo->taskSaveData, (Model::TaskSaveData{true, TaskProgress::Ongoing, 3}));
    ASSERT_EQ(achievement->taskSaveData, (Model::TaskSaveData{true, TaskProgress::Finished, 4}));
    w.save->ResetTaskData();
    EXPECT_EQ(todo->taskSaveData, (Model::TaskSaveData{true, TaskProgress::Idle, 0}));
    EXPECT_EQ(achievement->taskSaveData, (Model::TaskSaveData{true, TaskProgress::Idle, 4}));
}

TEST_F(ResetTest, TriggersAreRebuiltFromTheAuthoredIdsAlone) {
    ASSERT_EQ(w.triggers.allTriggers.triggerPool,
              (std::vector<Model::Triggers>{{"当前地图", 4}, {"门", 2}}));
    // Added by a save file of a story that had it; not in this story's list.
    w.triggers.allTriggers.triggerPool.insert(w.triggers.allTriggers.triggerPool.begin(),
                                              {"旧的", 9});
    const Model::TriggerSaveData* object = &w.triggers.allTriggers;
    w.save->ResetTriggerData();
    EXPECT_EQ(&w.triggers.allTriggers, object);
    EXPECT_EQ(w.triggers.allTriggers.triggerPool,
              (std::vector<Model::Triggers>{{"当前地图", 0}, {"门", 0}}));
}

TEST_F(ResetTest, ResetSoDataCoversEveryPoolAndTheRunnerWithoutTouchingFiles) {
    Model::EventDataSo* event = PlayedEvent("s01_e01");
    Model::ItemDataSo* item = Record<Model::ItemDataSo>("Item_a");
    Model::BadgeDataSo* badge = Record<Model::BadgeDataSo>("Badge_brave");
    Model::TaskDataSo* achievement = Record<Model::TaskDataSo>("Achievement_brave");
    Model::DialogDataSo& dialog = *Record<Model::DialogDataSo>("DialogData");
    ASSERT_EQ(dialog.dialogBoxData.dialogCurrentLines, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(w.taskBox->text, "带着小熊去手术室");
    RunnerProbe::SetLineIndex(5);
    RunnerProbe::SetSkipping(true);

    w.save->SaveData(0);
    const std::string savedEvent = *Engine::ReadFile(w.Data() / "Event0/s01_e01.json");
    w.save->ResetSoData();

    EXPECT_EQ(event->eventSaveData.eventIndex, 0);
    EXPECT_EQ(item->itemSaveData.itemState, ItemState::未获得);
    EXPECT_TRUE(w.items.itemHasPool.empty());
    EXPECT_FALSE(badge->badgeSaveData.isUnlock);
    EXPECT_EQ(achievement->taskSaveData.taskProgress, TaskProgress::Idle);
    EXPECT_EQ(w.triggers.allTriggers.triggerPool,
              (std::vector<Model::Triggers>{{"当前地图", 0}, {"门", 0}}));
    EXPECT_EQ(RunnerProbe::LineIndex(), 0);
    EXPECT_FALSE(RunnerProbe::Skipping());
    EXPECT_TRUE(dialog.dialogBoxData.dialogCurrentLines.empty());
    // The task text is not part of the reset, and the files of the earlier game stay.
    EXPECT_EQ(w.taskBox->text, "带着小熊去手术室");
    EXPECT_EQ(*Engine::ReadFile(w.Data() / "Event0/s01_e01.json"), savedEvent);

    // A continue before the next save brings the earlier game back.
    w.save->LoadData(0);
    EXPECT_EQ(event->eventSaveData.eventIndex, 7);
    EXPECT_TRUE(badge->badgeSaveData.isUnlock);
}

// The reset pack without the runner (its object carries nothing).
struct ResetWithoutRunnerTest : ::testing::Test {
    PackVariant pack{kResetPack, {{"ui/Dialog.json", R"({ "name": "Dialog" })"}}};
    SaveGame w{pack.Dir()};
};

TEST_F(ResetWithoutRunnerTest, WithoutTaskPoolOrRunnerEverythingElseIsStillReset) {
    ASSERT_EQ(ViewCtrl::DialogCtrl::Instance(), nullptr);
    w.db.taskPoolData = nullptr;
    Model::EventDataSo* event = w.Record<Model::EventDataSo>("s01_e01");
    Model::ItemDataSo* item = w.Record<Model::ItemDataSo>("Item_a");
    Model::BadgeDataSo* badge = w.Record<Model::BadgeDataSo>("Badge_brave");
    Engine::LogCapture log;
    w.save->ResetSoData();
    EXPECT_EQ(event->eventSaveData.eventIndex, 0);
    EXPECT_EQ(item->itemSaveData.itemState, ItemState::未获得);
    EXPECT_FALSE(badge->badgeSaveData.isUnlock);
    EXPECT_EQ(w.triggers.allTriggers.triggerPool[0].triggerStep, 0);
    // An absent task pool is a normal story, not a mistake worth a line.
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
