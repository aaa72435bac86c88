// CheckDataShow: the object it sits on is hidden while no saved game exists; a menu that
// shows the object again each time it opens (OnEnableBindings) offers it exactly while a
// saved game exists.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <memory>

#include "save/CheckDataShow.h"
#include "save/SavePack.h"

using namespace SaveTest;

namespace {

// The save pack's three menus, each with a continue button: MainUI shown, HiddenUI hidden,
// and OpeningUI, which shows its button again each time it opens. The pack is loaded by
// ContinueButton, so a test can write the task file before the buttons wake.
struct CheckDataShowTest : ::testing::Test {
    DataRoot folder;
    std::unique_ptr<TestWorld> world;

    void CreateTaskFile() { std::ofstream(folder.data / "Task.json") << "任务"; }
    Engine::SceneObject* ContinueButton(const std::string& menu) {
        if (!world) world = std::make_unique<TestWorld>(kSavePack, folder.data);
        return world->Find(menu + "/Continue");
    }
};

TEST_F(CheckDataShowTest, WithoutTaskFileTheObjectHidesAndStaysHidden) {
    Engine::SceneObject* button = ContinueButton("MainUI");
    EXPECT_FALSE(button->activeSelf());
    // A task file written later does not bring it back by itself...
    CreateTaskFile();
    world->Frame();
    EXPECT_FALSE(button->activeSelf());
    // ...but once something else shows it, the check finds the saved game.
    button->SetActive(true);
    EXPECT_TRUE(button->activeInHierarchy());
}

TEST_F(CheckDataShowTest, WithTaskFileTheObjectIsLeftAlone) {
    CreateTaskFile();
    Engine::SceneObject* button = ContinueButton("MainUI");
    EXPECT_TRUE(button->activeInHierarchy());
}

TEST_F(CheckDataShowTest, TheCheckRunsWhenTheObjectBecomesActiveNotBefore) {
    Engine::SceneObject* button = ContinueButton("HiddenUI");
    EXPECT_TRUE(button->activeSelf());  // the menu is hidden: nothing checked yet
    Engine::SceneObject* menu = button->Parent();
    menu->SetActive(true);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(menu->activeSelf());
}

TEST_F(CheckDataShowTest, AMenuThatShowsTheButtonOnOpeningOffersItExactlyWhileASaveExists) {
    Engine::SceneObject* button = ContinueButton("OpeningUI");
    Engine::SceneObject* menu = button->Parent();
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
