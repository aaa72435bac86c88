// Going home and coming back, on the game's own pack (content/), played as a child
// would: the menu offers 继续 exactly when a game is saved, each time it opens; the
// task and badge buttons open their panels; the 首页 button leaves the story from the
// map or from anywhere in a dialog, and 继续 comes back to the last save.
//
// Sections: the menu and the panels - leaving the story.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "../support/Child.h"
#include "engine/Image.h"
#include "engine/UIEventSystem.h"

namespace {

namespace fs = std::filesystem;

using System::GameStates;

constexpr const char* kContinue = "Canvas/MainUI/Buttons/继续";

// ---- the menu and the panels -------------------------------------------------------------------

TEST(GoingHome, TheMenuOffersContinueExactlyWhileAGameIsSavedEachTimeItOpens) {
    TestWorld game("content");
    ASSERT_TRUE(game.Loaded());
    Child child{game};
    child.Agree();
    EXPECT_FALSE(child.Shown(kContinue)) << "nothing is saved yet";

    child.PlayToTheFirstSave();
    RunnerProbe::GoHome();  // the story goes back to the menu
    game.Frames(2);
    ASSERT_TRUE(child.Shown("Canvas/MainUI"));
    EXPECT_TRUE(child.Shown(kContinue)) << "the game saved by the nurse can be continued";

    child.TapOn(kContinue);
    EXPECT_EQ(child.State(), GameStates::Explore);
    EXPECT_TRUE(child.Shown("Maps/s01"));
    EXPECT_EQ(child.ToDo(), "去采血室抽血");

    // Without the save the menu does not offer it, however often it opens.
    fs::remove(game.DataDir() / "Task.json");
    RunnerProbe::GoHome();
    game.Frames(2);
    EXPECT_FALSE(child.Shown(kContinue));
}

TEST(GoingHome, TheTaskAndBadgeButtonsOpenTheirPanels) {
    TestWorld game("content");
    ASSERT_TRUE(game.Loaded());
    Child child{game};
    child.Agree();
    child.PlayToTheFirstSave();

    child.TapOn("Canvas/ExploreUI/任务按钮");
    EXPECT_EQ(child.State(), GameStates::Task);
    ASSERT_TRUE(child.Shown("Canvas/TaskView"));
    EXPECT_TRUE(RunnerProbe::PanelOpen());
    EXPECT_FALSE(child.Shown("Canvas/ExploreUI/任务按钮/New")) << "the task mark is read";
    child.TapOn("Canvas/TaskView/关闭");
    EXPECT_FALSE(child.Shown("Canvas/TaskView"));
    EXPECT_EQ(child.State(), GameStates::Explore);

    child.TapOn("Canvas/ExploreUI/徽章按钮");
    ASSERT_TRUE(child.Shown("Canvas/BadgeUI"));
    EXPECT_TRUE(RunnerProbe::PanelOpen());
    auto* first = game.Find("Canvas/BadgeUI/徽章1")->GetComponent<Engine::Image>();
    EXPECT_TRUE(first->IsActiveAndEnabled()) << "the love badge the nurse gave is on show";
    child.TapOn("Canvas/BadgeUI/关闭");
    EXPECT_FALSE(child.Shown("Canvas/BadgeUI"));
    game.Frames(2);
    EXPECT_FALSE(RunnerProbe::PanelOpen());
}

TEST(GoingHome, ANewGameAfterGoingHomeOpensTheMapButtonOnlyWhenTheNurseDoes) {
    ChapterOne::SavedGame saved("new-game-map-button");
    TestWorld game("content", saved.path);
    Child child{game};
    child.Agree();
    child.TapOn(kContinue);
    ASSERT_TRUE(child.Shown("Canvas/ExploreUI/GoToMap")) << "the saved game had it open";
    child.TapOn("Canvas/ExploreUI/首页按钮");
    child.NewGameThroughTheOpening();
    EXPECT_TRUE(child.Shown("Maps/s01"));
    EXPECT_FALSE(child.Shown("Canvas/ExploreUI/GoToMap"));
    child.TalkToTheNurseUntilTheChoice();
    child.TalkToTheNurseFromTheChoiceToTheEnd();
    EXPECT_TRUE(child.Shown("Canvas/ExploreUI/GoToMap"));
}

// ---- leaving the story ----------------------------------------------------------------------

// Every file under `folder` with what it holds.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ostringstream text;
        text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        files[fs::relative(entry.path(), folder).generic_string()] = text.str();
    }
    return files;
}

// Where the child is when it goes home, and how it gets there from the menu (a game is
// saved: the nurse has set the way to the blood lab).
struct LeaveCase {
    const char* name;
    std::function<void(Child&)> reach;
    const char* open;  // what is open then
    // The 首页 button is on top there; when it is not (a mini-game covers the screen),
    // the runner's ToMain is called as the story's own "DH_首页" would.
    bool byButton = true;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

// What the story may open; none of it may outlive a return to the menu.
const char* const kStoryScreens[] = {"Canvas/ExploreUI",
                                     "Canvas/DialogUI",
                                     "Canvas/ItemUI",
                                     "Canvas/ItemUI/Present",
                                     "Canvas/DialogSelectionBox",
                                     "Canvas/DialogItemBox",
                                     "Canvas/DialogBadgeBox",
                                     "Canvas/DialogAchievementBox",
                                     "Canvas/DialogNameInputBox",
                                     "Canvas/DialogSexInputBox",
                                     "Canvas/DialogIllustration",
                                     "Canvas/TaskView",
                                     "Canvas/BadgeUI"};

struct GoingHomeFrom : ::testing::TestWithParam<LeaveCase> {};

TEST_P(GoingHomeFrom, ClosesTheStoryKeepsTheSavesAndContinueComesBackToTheLastSave) {
    const LeaveCase& c = GetParam();
    ChapterOne::SavedGame saved(c.name);
    ASSERT_TRUE(fs::exists(saved.path / "Task.json"));
    const fs::path& data = saved.path;
    TestWorld game("content", data);
    ASSERT_TRUE(game.Loaded());
    Child child{game};
    child.Agree();
    c.reach(child);
    ASSERT_TRUE(child.Shown(c.open)) << "the case does not reach what it leaves from";
    const auto filesBefore = Files(data);

    const char* home = child.State() == GameStates::Explore ? "Canvas/ExploreUI/首页按钮"
                                                            : "Canvas/DialogUI/首页按钮";
    Engine::SceneObject* button = game.Find(home);
    Engine::Vec3 at = button->WorldPosition();
    Engine::SceneObject* top = Engine::UIEventSystem::Raycast(game.Scene(), {at.x, at.y});
    const bool onTop = top && (top == button || top->Parent() == button);
    ASSERT_EQ(onTop, c.byButton);
    if (c.byButton) {
        // A child's tap: the finger rests a few frames before it lifts.
        game.Frame([&] { Engine::Input::PointerPress({at.x, at.y}); });
        game.Frames(6);
        game.Frame([&] { Engine::Input::PointerRelease({at.x, at.y}); });
    } else {
        RunnerProbe::GoHome();
    }
    game.Frames(2);

    EXPECT_EQ(child.State(), GameStates::Main);
    EXPECT_TRUE(child.Shown("Canvas/MainUI"));
    for (const char* screen : kStoryScreens) EXPECT_FALSE(child.Shown(screen)) << screen;
    EXPECT_TRUE(game.Find("Canvas/MiniGameUI")->Children().empty());
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_FALSE(RunnerProbe::SaveAsked());
    EXPECT_EQ(Files(data), filesBefore) << "going home writes nothing";

    ASSERT_TRUE(child.Shown(kContinue));
    child.TapOn(kContinue);
    EXPECT_EQ(child.State(), GameStates::Explore);
    EXPECT_TRUE(child.Shown("Maps/s01"));
    EXPECT_FALSE(child.Shown("Maps/s02"));
    EXPECT_FALSE(child.Shown("Maps/s07"));
    EXPECT_EQ(child.Trigger("当前地图"), 1);
    EXPECT_EQ(child.ToDo(), "去采血室抽血");
    EXPECT_TRUE(child.Shown("Canvas/ItemUI"));
    EXPECT_FALSE(child.Shown("Canvas/ItemUI/Present"));
    for (const char* box :
         {"Canvas/DialogSelectionBox", "Canvas/DialogItemBox", "Canvas/DialogBadgeBox",
          "Canvas/DialogNameInputBox", "Canvas/DialogIllustration"})
        EXPECT_FALSE(child.Shown(box)) << box;

    // Taps work again: the task panel opens and closes, the map button opens the map.
    child.TapOn("Canvas/ExploreUI/任务按钮");
    EXPECT_TRUE(child.Shown("Canvas/TaskView"));
    child.TapOn("Canvas/TaskView/关闭");
    EXPECT_FALSE(child.Shown("Canvas/TaskView"));
    child.TapOn("Canvas/ExploreUI/GoToMap");
    EXPECT_TRUE(child.Shown("Maps/s07"));
}

INSTANTIATE_TEST_SUITE_P(
    GoingHome, GoingHomeFrom,
    ::testing::Values(
        LeaveCase{"TheMap", [](Child& child) { child.TapOn("Canvas/MainUI/Buttons/继续"); },
                  "Canvas/ItemUI"},
        LeaveCase{"ALineBeingTyped",
                  [](Child& child) {
                      child.TapOn("Canvas/MainUI/Buttons/继续");
                      child.TapOn("Maps/s01/s01_e02");  // the bear speaks
                      child.world.Frames(5);
                  },
                  "Canvas/DialogUI"},
        LeaveCase{"TheNameBox",
                  [](Child& child) {
                      child.TapNewGame();
                      ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogNameInputBox"); }));
                  },
                  "Canvas/DialogNameInputBox"},
        LeaveCase{"TheChoiceBox",
                  [](Child& child) {
                      child.NewGameThroughTheOpening();
                      child.TalkToTheNurseUntilTheChoice();
                  },
                  "Canvas/DialogSelectionBox"},
        LeaveCase{"TheBadgeBox",
                  [](Child& child) {
                      child.NewGameThroughTheOpening();
                      child.TalkToTheNurseUntilTheChoice();
                      child.TapOn("Canvas/DialogSelectionBox/1");
                      ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogBadgeBox"); }));
                  },
                  "Canvas/DialogBadgeBox"},
        LeaveCase{"TheItemBox",
                  [](Child& child) {
                      child.NewGameThroughTheOpening();
                      child.TalkToTheNurseUntilTheChoice();
                      child.TapOn("Canvas/DialogSelectionBox/1");
                      ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogBadgeBox"); }));
                      child.TapOn("Canvas/DialogBadgeBox/确定");
                      ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogItemBox"); }));
                  },
                  "Canvas/DialogItemBox"},
        LeaveCase{"ThePresentBar",
                  [](Child& child) {
                      child.NewGameThroughTheOpening();
                      child.TalkToTheNurseUntilTheChoice();
                      child.TapOn("Canvas/DialogSelectionBox/1");
                      ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogBadgeBox"); }));
                      child.TapOn("Canvas/DialogBadgeBox/确定");
                      ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogItemBox"); }));
                      child.TapOn("Canvas/DialogItemBox/确定");
                      ASSERT_TRUE(
                          child.ReadUntil([&] { return child.Shown("Canvas/ItemUI/Present"); }));
                  },
                  "Canvas/ItemUI/Present"},
        LeaveCase{"TheIllustration",
                  [](Child& child) {
                      child.ContinueToTheDoctor();
                      ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogIllustration"); }));
                  },
                  "Canvas/DialogIllustration"},
        LeaveCase{"TheMiniGame",
                  [](Child& child) {
                      child.ContinueToTheDoctor();
                      ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogSelectionBox"); }));
                      child.TapOn("Canvas/DialogSelectionBox/1");
                      ASSERT_TRUE(child.ReadUntil([&] { return child.PlayingMiniGame(); }));
                  },
                  "Canvas/MiniGameUI"}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

}  // namespace
