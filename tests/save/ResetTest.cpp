// The new-game reset: every saved half back to its authored start, in memory only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/DialogCtrl.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "save/SaveWorld.h"
#include "support/RunnerProbe.h"

using Model::ItemState;
using Model::TaskProgress;
using System::GameEvents;
using namespace SaveTest;

namespace {

struct ResetTest : ::testing::Test {
    SaveWorld w;

    // An event mid-game: every saved field away from both its default and its start.
    Model::EventDataSo* PlayedEvent(const std::string& name, const std::string& roleID,
                                    const std::string& roleName) {
        Model::EventDataSo* e = w.AddEvent(name);
        Model::EventDefaultSet& start = e->eventDefaultSet;
        start.startIsNew = true;
        start.startIsAuto = true;
        start.startIsHide = true;
        start.startPosID = "start_pos";
        start.roleID = roleID;
        start.roleName = roleName;
        e->eventSaveData = {7, 2, false, false, true, false, true, "played_pos"};
        return e;
    }
};

TEST_F(ResetTest, EventsGoBackToTheirStartAndRolesKeepTheirVisibility) {
    Model::EventDataSo* ordinary = PlayedEvent("s01_e01", "", "");
    Model::EventDataSo* role = PlayedEvent("s01_role", "r01", "小熊");
    // A role by name only is a role for visibility, but resets like an ordinary event.
    Model::EventDataSo* namedOnly = PlayedEvent("s01_named", "", "护士");
    w.save->ResetEventData();
    // eventIndex, exchangeImageIndex, isHide, isNew, isTeamHide, isAuto, isUnlock, posID
    EXPECT_EQ(ordinary->eventSaveData,
              (Model::EventSaveData{0, -1, true, true, false, true, true, "played_pos"}));
    EXPECT_EQ(role->eventSaveData,
              (Model::EventSaveData{0, -1, false, true, false, true, true, "start_pos"}));
    EXPECT_EQ(namedOnly->eventSaveData, ordinary->eventSaveData);
}

TEST_F(ResetTest, EventObjectsHearGameResetOnceEveryEventIsBack) {
    Model::EventDataSo* first = PlayedEvent("s01_e01", "", "");
    Model::EventDataSo* last = PlayedEvent("s07_e09", "", "");
    std::vector<int> seen;
    GameEvents::gameReset.SubscribeCallable(&seen, [&] {
        seen.push_back(first->eventSaveData.eventIndex + last->eventSaveData.eventIndex);
    });
    w.save->ResetEventData();
    EXPECT_EQ(seen, (std::vector<int>{0}));
}

TEST_F(ResetTest, ItemsAreNotObtainedAndTheEmptyBackpackRedraws) {
    Model::ItemDataSo* a = w.AddItem("Item_a", ItemState::已获得);
    Model::ItemDataSo* b = w.AddItem("Item_b", ItemState::已消耗);
    w.items.itemHasPool = {a};
    std::vector<std::size_t> redraws;
    GameEvents::updateItemInterface.SubscribeCallable(
        &redraws, [&] { redraws.push_back(w.items.itemHasPool.size()); });
    w.save->ResetItemData();
    EXPECT_EQ(redraws, (std::vector<std::size_t>{0}));
    EXPECT_EQ(a->itemSaveData.itemState, ItemState::未获得);
    EXPECT_EQ(b->itemSaveData.itemState, ItemState::未获得);
}

TEST_F(ResetTest, ToDosStartOverAndAchievementsKeepTheirStack) {
    Model::TaskDataSo* todo = w.AddToDo("find");
    Model::TaskDataSo* achievement = w.AddAchievement("brave");
    todo->taskSaveData = {true, TaskProgress::Ongoing, 3};
    achievement->taskSaveData = {true, TaskProgress::Finished, 4};
    w.save->ResetTaskData();
    EXPECT_EQ(todo->taskSaveData, (Model::TaskSaveData{true, TaskProgress::Idle, 0}));
    EXPECT_EQ(achievement->taskSaveData, (Model::TaskSaveData{true, TaskProgress::Idle, 4}));
}

TEST_F(ResetTest, TriggersAreRebuiltFromTheAuthoredIdsAlone) {
    w.AddTrigger("当前地图", 4);
    w.AddTrigger("门", 2);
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
    Model::EventDataSo* event = PlayedEvent("s01_e01", "", "");
    Model::ItemDataSo* item = w.AddItem("Item_a", ItemState::已获得);
    Model::BadgeDataSo* badge = w.AddBadge("brave", true);
    Model::TaskDataSo* achievement = w.AddAchievement("first");
    achievement->taskSaveData.taskProgress = TaskProgress::Finished;
    w.AddTrigger("当前地图", 3);
    w.items.itemHasPool = {item};
    w.taskBox->text = "带着小熊去手术室";

    Model::DialogDataSo dialog{"DialogData"};
    dialog.dialogBoxData.dialogCurrentLines = {"a", "b"};
    dialog.dialogBoxData.talkRoleName = "小熊";
    auto* runner = w.scene.CreateObject("DialogCtrl")->AddComponent<ViewCtrl::DialogCtrl>();
    runner->dialogData = &dialog;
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
    EXPECT_EQ(w.triggers.allTriggers.triggerPool, (std::vector<Model::Triggers>{{"当前地图", 0}}));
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

TEST_F(ResetTest, WithoutTaskPoolOrRunnerEverythingElseIsStillReset) {
    w.root.dataBase.taskPoolData = nullptr;
    Model::EventDataSo* event = PlayedEvent("s01_e01", "", "");
    Model::ItemDataSo* item = w.AddItem("Item_a", ItemState::已获得);
    Model::BadgeDataSo* badge = w.AddBadge("brave", true);
    w.AddTrigger("当前地图", 3);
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
