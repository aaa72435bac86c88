// ExploreViewCtrl: the new-content marks by button name, and the way back to the
// main menu that resets every record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "model/BadgeData.h"
#include "model/EventData.h"
#include "model/TriggerData.h"
#include "save/SaveLoad.h"
#include "support/TestWorld.h"
#include "ui/ExploreViewCtrl.h"

using System::GameEvents;
using System::GameStates;
using ViewCtrl::ExploreViewCtrl;

namespace {

// The explore-marks pack: SaveLoad over the event s03_e02, the badge "brave" and the
// current-map trigger, the task panel, the state holder, and ExploreViewCtrl with its
// three marks, all hidden.
struct ExploreViewCtrlTest : ::testing::Test {
    TestWorld w{"tests/fixtures/packs/explore-marks"};
    ExploreViewCtrl* explore = &w.On<ExploreViewCtrl>("ExploreUI");
    System::GameManager* manager = System::GameManager::Instance();
    std::vector<Engine::SceneObject*> marks{w.Find("ItemNew"), w.Find("RoleNew"),
                                            w.Find("TaskNew")};  // backpack, role files, tasks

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
    Model::EventDataSo* event = &w.Get<Model::EventDataSo>("s03_e02");
    event->eventSaveData.eventIndex = 5;
    Model::BadgeDataSo* badge = &w.Get<Model::BadgeDataSo>("Badge_brave");
    badge->badgeSaveData.isUnlock = true;
    Model::TriggerPoolSo& triggers = w.Get<Model::TriggerPoolSo>("TriggerPool");
    triggers.allTriggers.triggerPool[0].triggerStep = 3;
    GameEvents::gameChangeState.Raise(GameStates::Explore);
    std::vector<int> indexAtStateChange;
    GameEvents::gameChangeState.SubscribeCallable(&indexAtStateChange, [&](GameStates) {
        indexAtStateChange.push_back(event->eventSaveData.eventIndex);
    });
    Utility::SaveLoad::Instance()->SaveData(0);

    Engine::TypeOf<ExploreViewCtrl>().FindOperation("ResetGame")->call(explore, {});
    EXPECT_EQ(manager->gameState, GameStates::Main);
    EXPECT_EQ(indexAtStateChange, (std::vector<int>{5}));
    EXPECT_EQ(event->eventSaveData.eventIndex, 0);
    EXPECT_FALSE(badge->badgeSaveData.isUnlock);
    EXPECT_EQ(triggers.allTriggers.triggerPool[0].triggerStep, 0);
    // The finished game is no game to continue: slot 0's files are gone.
    EXPECT_FALSE(Engine::ReadFile(w.DataDir() / "Event0/s03_e02.json"));
    EXPECT_FALSE(Engine::ReadFile(w.DataDir() / "Task.json"));
}

TEST_F(ExploreViewCtrlTest, ResetGameWithoutSaveLoadStillReachesTheMenu) {
    w.Scene().Destroy(w.Find("SaveLoad"));
    w.Scene().FlushDestroyed();
    Engine::LogCapture log;
    GameEvents::gameChangeState.Raise(GameStates::Explore);
    explore->ResetGame();
    EXPECT_EQ(manager->gameState, GameStates::Main);
    EXPECT_TRUE(log.Contains("no SaveLoad"));
}

}  // namespace
