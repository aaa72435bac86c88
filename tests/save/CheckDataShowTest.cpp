// CheckDataShow: the object it sits on is hidden while no saved game exists; a menu that
// shows the object again each time it opens (OnEnableBindings) offers it exactly while a
// saved game exists.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/OnEnableBindings.h"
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

TEST_F(CheckDataShowTest, AMenuThatShowsTheButtonOnOpeningOffersItExactlyWhileASaveExists) {
    Engine::SceneObject* button = ContinueButton(true);
    Engine::SceneObject* menu = button->Parent();
    Engine::Binding show;
    show.object = button;
    show.operation = "SetActive";
    show.argument = true;
    menu->AddComponent<Engine::OnEnableBindings>()->bindings = {show};
    EXPECT_FALSE(button->activeSelf()) << "no save yet";

    struct Opening {
        const char* what;
        bool saved;
    } openings[] = {
        {"the game saved while the menu was hidden", true},
        {"the menu opens again with the save still there", true},
        {"the save is gone", false},
        {"saved again", true},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.what);
        menu->SetActive(false);
        std::filesystem::remove(folder.data / "Task.json");
        if (o.saved) CreateTaskFile();
        menu->SetActive(true);
        EXPECT_EQ(button->activeInHierarchy(), o.saved);
    }
}

}  // namespace
