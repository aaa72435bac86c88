// TaskUICtrl: task sentences reach the panel while it is closed, ask for a save, and
// the buttons switch the game state.

#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "dialog/DialogCtrl.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "support/RunnerProbe.h"
#include "ui/TaskUICtrl.h"

using System::GameEvents;
using System::GameStates;

namespace {

// Follows a task sentence from the update event to the panel's text, the hint and the save
// request, and checks the two buttons against the manager's game state. The panel is built
// inactive and starts listening only when first shown; after that it keeps its one subscription
// while closed, until it is destroyed. Events are static, so they are cleared before and after
// each test.
struct TaskUICtrlTest : ::testing::Test {
    Engine::Scene scene;
    Engine::SceneObject* panel = nullptr;
    Engine::SceneObject* hint = nullptr;
    TaskUICtrl* task = nullptr;
    Engine::Text* box = nullptr;
    ViewCtrl::DialogCtrl* runner = nullptr;
    System::GameManager* manager = nullptr;

    void SetUp() override {
        GameEvents::ClearAll();
        manager = scene.CreateObject("GameManager")->AddComponent<System::GameManager>();
        runner = scene.CreateObject("DialogCtrl")->AddComponent<ViewCtrl::DialogCtrl>();
        hint = scene.CreateObject("TaskHint");
        hint->SetActive(false);
        panel = scene.CreateObject("TaskView");
        // Switched off before the component is added, so that adding it does not count as being
        // shown. The first test depends on this order.
        panel->SetActive(false);
        task = panel->AddComponent<TaskUICtrl>();
        box = scene.CreateObject("TaskText", panel)->AddComponent<Engine::Text>();
        task->taskBox = box;
        task->hint = hint;
    }
    void TearDown() override { GameEvents::ClearAll(); }
};

TEST_F(TaskUICtrlTest, APanelNeverShownHearsNothing) {
    GameEvents::updateTask.Raise("带着小熊去手术室");
    EXPECT_EQ(box->text, "");
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FALSE(RunnerProbe::SaveAsked());
}

TEST_F(TaskUICtrlTest, OnceShownItHearsSentencesWhileClosedAndAsksForASave) {
    panel->SetActive(true);
    // One opening is enough to subscribe, and closing must not undo it.
    panel->SetActive(false);
    GameEvents::updateTask.Raise("带着小熊去手术室");
    EXPECT_EQ(box->text, "带着小熊去手术室");
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_TRUE(RunnerProbe::SaveAsked());
    panel->SetActive(true);
    EXPECT_EQ(box->text, "带着小熊去手术室");
}

TEST_F(TaskUICtrlTest, OpeningItAgainDoesNotMultiplyItsSubscription) {
    for (int i = 0; i < 3; ++i) {
        panel->SetActive(true);
        panel->SetActive(false);
    }
    // Three openings still leave one handler; with more, each sentence would be handled several
    // times.
    EXPECT_EQ(GameEvents::updateTask.Count(), 1u);
    scene.Destroy(panel);
    // Destruction is deferred, so the count is read only after the flush.
    scene.FlushDestroyed();
    EXPECT_EQ(GameEvents::updateTask.Count(), 0u);
}

TEST_F(TaskUICtrlTest, TheButtonsOpenAndCloseThroughTheGameState) {
    panel->SetActive(true);
    GameEvents::gameChangeState.Raise(GameStates::Explore);
    // Called by operation name through the type's registration, so this also fails if the name is
    // no longer registered. Starting from Explore lets the close be seen as a return to it.
    Engine::TypeOf<TaskUICtrl>().FindOperation("OpenBox")->call(task, {});
    EXPECT_EQ(manager->gameState, GameStates::Task);
    Engine::TypeOf<TaskUICtrl>().FindOperation("CloseBox")->call(task, {});
    EXPECT_EQ(manager->gameState, GameStates::Explore);
}

TEST_F(TaskUICtrlTest, WithoutRunnerOrHintTheSentenceStillArrives) {
    // After the flush neither the save request nor the hint has anything to act on, yet the text
    // must still be written.
    scene.Destroy(runner->Object());
    scene.Destroy(hint);
    scene.FlushDestroyed();
    panel->SetActive(true);
    GameEvents::updateTask.Raise("找到护士");
    EXPECT_EQ(box->text, "找到护士");
}

}  // namespace
