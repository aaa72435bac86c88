// The end of a dialog saves slot 0 exactly when the dialog changed the to-do text, and
// keeps the request when there is nothing to save with.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameManager.h"
#include "dialog/DialogCtrl.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "model/DialogData.h"
#include "save/SaveLoad.h"
#include "support/RunnerProbe.h"
#include "support/TestWorld.h"
#include "ui/TaskUICtrl.h"

namespace {

using System::GameStates;

// The dialog-end pack: SaveLoad with empty pools and the current-map trigger, the task
// panel, the state holder in Dialog and the runner.
struct ToExploreSave : ::testing::Test {
    TestWorld world{"tests/fixtures/packs/dialog-end"};
    TaskUICtrl* taskUI = &world.On<TaskUICtrl>("TaskView");
    Engine::Text* taskBox = &world.On<Engine::Text>("TaskView/TaskText");

    GameStates State() const { return System::GameManager::Instance()->gameState; }
};

}  // namespace

TEST_F(ToExploreSave, ADialogThatSetTheToDoSavesSlot0AndClearsTheRequest) {
    taskUI->TaskContentChange("去采血室抽血");  // what the to-do command does
    ASSERT_TRUE(RunnerProbe::SaveAsked());
    RunnerProbe::EndDialog();
    EXPECT_FALSE(RunnerProbe::SaveAsked());
    EXPECT_EQ(Engine::ReadFile(world.DataDir() / "Task.json"), std::string("去采血室抽血"));
    EXPECT_TRUE(std::filesystem::exists(world.DataDir() / "Trigger0.json"));
    EXPECT_EQ(State(), GameStates::Explore);
}

TEST_F(ToExploreSave, ADialogThatDidNotWritesNothing) {
    taskBox->text = "去采血室抽血";  // on the panel from before, not from this dialog
    RunnerProbe::EndDialog();
    EXPECT_TRUE(std::filesystem::is_empty(world.DataDir()));
    EXPECT_EQ(State(), GameStates::Explore);
}

TEST_F(ToExploreSave, WithoutASaveLoadTheRequestStaysForTheNextEnd) {
    world.Scene().Destroy(world.Find("SaveLoad"));
    world.Frame();
    ASSERT_EQ(Utility::SaveLoad::Instance(), nullptr);
    Engine::LogCapture log;
    taskUI->TaskContentChange("去采血室抽血");
    RunnerProbe::EndDialog();
    EXPECT_TRUE(RunnerProbe::SaveAsked());
    EXPECT_TRUE(log.Contains("DialogCtrl.ToExplore: there is no SaveLoad"));
    EXPECT_TRUE(std::filesystem::is_empty(world.DataDir()));
    EXPECT_EQ(State(), GameStates::Explore);  // the dialog ends all the same
}
