// The end of a dialog saves slot 0 exactly when the dialog changed the to-do text, and
// keeps the request when there is nothing to save with.

#include <gtest/gtest.h>

#include <filesystem>

#include "../save/SaveWorld.h"
#include "core/GameManager.h"
#include "dialog/DialogCtrl.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "model/DialogData.h"

namespace {

using System::GameStates;

// The save world with the runner and the state holder beside SaveLoad and the task panel.
struct ToExploreSave : ::testing::Test {
    SaveTest::SaveWorld world;
    Model::DialogDataSo dialogData{"DialogData"};
    System::GameManager* manager = nullptr;
    ViewCtrl::DialogCtrl* runner = nullptr;

    void SetUp() override {
        manager = world.scene.CreateObject("GameManager")->AddComponent<System::GameManager>();
        manager->gameState = GameStates::Dialog;
        runner = world.scene.CreateObject("DialogCtrl")->AddComponent<ViewCtrl::DialogCtrl>();
        runner->dialogData = &dialogData;
        world.AddTrigger("当前地图", 1);
    }
};

}  // namespace

TEST_F(ToExploreSave, ADialogThatSetTheToDoSavesSlot0AndClearsTheRequest) {
    world.taskUI->TaskContentChange("去采血室抽血");  // what the to-do command does
    ASSERT_TRUE(runner->State().needSave);
    runner->ToExplore();
    EXPECT_FALSE(runner->State().needSave);
    EXPECT_EQ(Engine::ReadFile(world.Data() / "Task.json"), std::string("去采血室抽血"));
    EXPECT_TRUE(std::filesystem::exists(world.Data() / "Trigger0.json"));
    EXPECT_EQ(manager->gameState, GameStates::Explore);
}

TEST_F(ToExploreSave, ADialogThatDidNotWritesNothing) {
    world.taskBox->text = "去采血室抽血";  // on the panel from before, not from this dialog
    runner->ToExplore();
    EXPECT_TRUE(std::filesystem::is_empty(world.Data()));
    EXPECT_EQ(manager->gameState, GameStates::Explore);
}

TEST_F(ToExploreSave, WithoutASaveLoadTheRequestStaysForTheNextEnd) {
    world.scene.Destroy(world.save->Object());
    world.scene.Step(1.0f / 60);
    ASSERT_EQ(Utility::SaveLoad::Instance(), nullptr);
    Engine::LogCapture log;
    world.taskUI->TaskContentChange("去采血室抽血");
    runner->ToExplore();
    EXPECT_TRUE(runner->State().needSave);
    EXPECT_TRUE(log.Contains("DialogCtrl.ToExplore: there is no SaveLoad"));
    EXPECT_TRUE(std::filesystem::is_empty(world.Data()));
    EXPECT_EQ(manager->gameState, GameStates::Explore);  // the dialog ends all the same
}
