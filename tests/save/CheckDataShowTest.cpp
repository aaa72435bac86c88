// CheckDataShow: the object it sits on is hidden while no saved game exists.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Scene.h"
#include "save/CheckDataShow.h"
#include "save/SaveWorld.h"

using namespace SaveTest;

namespace {

struct CheckDataShowTest : ::testing::Test {
    TempDataFolder folder;
    Engine::Scene scene;

    void CreateTaskFile() { std::ofstream(folder.data / "Task.json") << "任务"; }
    Engine::SceneObject* ContinueButton(bool active) {
        Engine::SceneObject* menu = scene.CreateObject("MainUI");
        menu->SetActive(active);
        Engine::SceneObject* button = scene.CreateObject("Continue", menu);
        button->AddComponent<CheckDataShow>();
        return button;
    }
};

TEST_F(CheckDataShowTest, WithoutTaskFileTheObjectHidesAndStaysHidden) {
    Engine::SceneObject* button = ContinueButton(true);
    EXPECT_FALSE(button->activeSelf());
    // A task file written later does not bring it back by itself...
    CreateTaskFile();
    scene.Step(1.0f / 60);
    EXPECT_FALSE(button->activeSelf());
    // ...but once something else shows it, the check finds the saved game.
    button->SetActive(true);
    EXPECT_TRUE(button->activeInHierarchy());
}

TEST_F(CheckDataShowTest, WithTaskFileTheObjectIsLeftAlone) {
    CreateTaskFile();
    Engine::SceneObject* button = ContinueButton(true);
    EXPECT_TRUE(button->activeInHierarchy());
}

TEST_F(CheckDataShowTest, TheCheckRunsWhenTheObjectBecomesActiveNotBefore) {
    Engine::SceneObject* button = ContinueButton(false);
    EXPECT_TRUE(button->activeSelf());  // the menu is hidden: nothing checked yet
    Engine::SceneObject* menu = button->Parent();
    menu->SetActive(true);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(menu->activeSelf());
}

}  // namespace
