// ExploreViewCtrl: the new-content marks by button name, and the way back to the
// main menu that resets every record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "save/SaveWorld.h"
#include "ui/ExploreViewCtrl.h"

using System::GameEvents;
using System::GameStates;
using ViewCtrl::ExploreViewCtrl;

namespace {

struct ExploreViewCtrlTest : ::testing::Test {
    SaveTest::SaveWorld w;
    ExploreViewCtrl* explore = nullptr;
    System::GameManager* manager = nullptr;
    std::vector<Engine::SceneObject*> marks;  // backpack, role files, tasks

    void SetUp() override {
        manager = w.scene.CreateObject("GameManager")->AddComponent<System::GameManager>();
        explore = w.scene.CreateObject("ExploreUI")->AddComponent<ExploreViewCtrl>();
        for (const char* name : {"ItemNew", "RoleNew", "TaskNew"}) {
            marks.push_back(w.scene.CreateObject(name));
            marks.back()->SetActive(false);
        }
        explore->itemNew = marks[0];
        explore->roleNew = marks[1];
        explore->taskNew = marks[2];
    }
    std::string Marks() const {
        std::string out;
        for (auto* m : marks) out += m->activeSelf() ? '1' : '0';
        return out;
    }
    void Call(const char* op, const std::string& arg) {
        Engine::TypeOf<ExploreViewCtrl>().FindOperation(op)->call(explore, arg);
    }
};

TEST_F(ExploreViewCtrlTest, EachButtonNameSwitchesOnlyItsOwnMark) {
    struct Case {
        const char* button;
        const char* afterOpen;
    };
    for (const Case& c : {Case{"背包", "100"}, Case{"角色档案", "010"}, Case{"任务", "001"},
                          Case{"背包 ", "000"}, Case{"", "000"}, Case{"Task", "000"}}) {
        Call("NewSignOpen", c.button);
        EXPECT_EQ(Marks(), c.afterOpen) << c.button;
        Call("NewSignClose", c.button);
        EXPECT_EQ(Marks(), "000") << c.button;
    }
    // Closing one mark leaves the others shown.
    Call("NewSignOpen", "背包");
    Call("NewSignOpen", "任务");
    Call("NewSignClose", "背包");
    EXPECT_EQ(Marks(), "001");
}

TEST_F(ExploreViewCtrlTest, ResetGameGoesToTheMenuThenResetsEveryRecord) {
    Model::EventDataSo* event = w.AddEvent("s03_e02");
    event->eventSaveData.eventIndex = 5;
    Model::BadgeDataSo* badge = w.AddBadge("brave", true);
    w.AddTrigger("当前地图", 3);
    GameEvents::gameChangeState.Raise(GameStates::Explore);
    std::vector<int> indexAtStateChange;
    GameEvents::gameChangeState.SubscribeCallable(&indexAtStateChange, [&](GameStates) {
        indexAtStateChange.push_back(event->eventSaveData.eventIndex);
    });
    w.save->SaveData(0);

    Engine::TypeOf<ExploreViewCtrl>().FindOperation("ResetGame")->call(explore, {});
    EXPECT_EQ(manager->gameState, GameStates::Main);
    EXPECT_EQ(indexAtStateChange, (std::vector<int>{5}));
    EXPECT_EQ(event->eventSaveData.eventIndex, 0);
    EXPECT_FALSE(badge->badgeSaveData.isUnlock);
    EXPECT_EQ(w.triggers.allTriggers.triggerPool[0].triggerStep, 0);
    // The save files stay as they were.
    EXPECT_NE(Engine::ReadFile(w.Data() / "Event0/s03_e02.json")->find("\"eventIndex\": 5"),
              std::string::npos);
}

TEST_F(ExploreViewCtrlTest, ResetGameWithoutSaveLoadStillReachesTheMenu) {
    w.scene.Destroy(w.save->Object());
    w.scene.FlushDestroyed();
    Engine::LogCapture log;
    GameEvents::gameChangeState.Raise(GameStates::Explore);
    explore->ResetGame();
    EXPECT_EQ(manager->gameState, GameStates::Main);
    EXPECT_TRUE(log.Contains("no SaveLoad"));
}

}  // namespace
