// The whole map (s07) on the game's own pack, played from the first save: its locks
// follow their triggers however the map comes to be shown, and the backpack bar stays
// away from it, also after a dialog held there, while every other map shows it.
//
// Sections: the locks - the backpack bar.

#include <gtest/gtest.h>

#include <string>

#include "../support/Child.h"
#include "save/SaveLoad.h"
#include "world/TriggerCtrl.h"

namespace {

using ChapterOne::SavedGame;
using System::GameStates;

constexpr const char* kContinue = "Canvas/MainUI/Buttons/继续";
constexpr const char* kUltrasoundLock = "Maps/s07/s07_e03/锁超声室";
constexpr const char* kImagingLock = "Maps/s07/s07_e04/锁影像室";

void SetTrigger(const std::string& id, int step) {
    TriggerCtrl::Instance()->SetTrigger(id, step);
}

// The game saved on the whole map with the ultrasound room open, as a later chapter's
// script would leave it ("场景" into s07 and a trigger moved on, then a to-do).
void SaveOnTheWholeMapWithTheUltrasoundOpen() {
    SetTrigger("锁超声室", 1);
    SetTrigger("当前地图", 7);
    Utility::SaveLoad::Instance()->SaveData(0);
}

// ---- the locks ------------------------------------------------------------------------------

TEST(WholeMap, TheMapButtonShowsTheLocksAsTheTriggersSay) {
    SavedGame saved("locks-button");
    TestWorld game("content", saved.path);
    Child child{game};
    child.Agree();
    child.TapOn(kContinue);
    SetTrigger("锁超声室", 1);
    child.TapOn("Canvas/ExploreUI/GoToMap");
    ASSERT_TRUE(child.Shown("Maps/s07"));
    EXPECT_FALSE(child.Shown(kUltrasoundLock));
    EXPECT_TRUE(child.Shown(kImagingLock));
}

TEST(WholeMap, AContinueOntoTheWholeMapShowsTheSavedLocks) {
    SavedGame saved("locks-continue");
    {
        TestWorld first("content", saved.path);
        Child child{first};
        child.Agree();
        child.TapOn(kContinue);
        SaveOnTheWholeMapWithTheUltrasoundOpen();
    }
    // A later start: the scene shows every lock until the saved triggers say otherwise.
    TestWorld game("content", saved.path);
    Child child{game};
    child.Agree();
    child.TapOn(kContinue);
    ASSERT_EQ(child.State(), GameStates::Explore);
    ASSERT_TRUE(child.Shown("Maps/s07"));
    EXPECT_FALSE(child.Shown(kUltrasoundLock));
    EXPECT_TRUE(child.Shown(kImagingLock));
}

TEST(WholeMap, AContinueInTheSameRunPutsBackTheLocksTheGameLeftOtherwise) {
    SavedGame saved("locks-same-run");
    TestWorld game("content", saved.path);
    Child child{game};
    child.Agree();
    child.TapOn(kContinue);
    SaveOnTheWholeMapWithTheUltrasoundOpen();
    // Played on past the save: the room is locked again and the map shows it so.
    SetTrigger("锁超声室", 0);
    SetTrigger("当前地图", 1);
    child.TapOn("Canvas/ExploreUI/GoToMap");
    ASSERT_TRUE(child.Shown(kUltrasoundLock));

    RunnerProbe::GoHome();
    game.Frames(2);
    child.TapOn(kContinue);
    ASSERT_TRUE(child.Shown("Maps/s07"));
    EXPECT_EQ(child.Trigger("锁超声室"), 1);
    EXPECT_FALSE(child.Shown(kUltrasoundLock)) << "the lock follows the loaded trigger";
    EXPECT_TRUE(child.Shown(kImagingLock));
}

// ---- the backpack bar -----------------------------------------------------------------------

// The whole map opened from the first save, as the child sees it.
void OpenTheWholeMap(Child& child) {
    child.TapOn(kContinue);
    child.TapOn("Canvas/ExploreUI/GoToMap");
    ASSERT_TRUE(child.Shown("Maps/s07"));
    ASSERT_FALSE(child.Shown("Canvas/ItemUI"));
}

TEST(WholeMap, TheBackpackStaysAwayAfterADialogOnTheWholeMap) {
    SavedGame saved("backpack-dialog");
    TestWorld game("content", saved.path);
    Child child{game};
    child.Agree();
    OpenTheWholeMap(child);
    child.TapOn("Maps/s07/s07_e03");  // the ultrasound room is not open yet
    ASSERT_EQ(child.State(), GameStates::Dialog);
    ASSERT_TRUE(child.ReadToTheEnd());
    EXPECT_TRUE(child.Shown("Maps/s07"));
    EXPECT_FALSE(child.Shown("Canvas/ItemUI"));
    EXPECT_FALSE(child.Shown("Canvas/ExploreUI/GoToMap"));
    EXPECT_TRUE(child.Shown("Canvas/ExploreUI/任务按钮"));

    // The task panel closes back into Explore the same way.
    child.TapOn("Canvas/ExploreUI/任务按钮");
    child.TapOn("Canvas/TaskView/关闭");
    EXPECT_FALSE(child.Shown("Canvas/ItemUI"));

    // Leaving the whole map for the ward brings the bar back.
    child.TapOn("Maps/s07/s07_e01");
    ASSERT_TRUE(child.ReadToTheEnd());
    EXPECT_TRUE(child.Shown("Maps/s01"));
    EXPECT_TRUE(child.Shown("Canvas/ItemUI"));
}

TEST(WholeMap, LeftOnTheWholeMapTheNextGameShowsTheBackpackOnItsMap) {
    struct Case {
        const char* what;
        void (*start)(Child&);
        bool mapButton;  // a new game opens it only when the nurse says so
    } cases[] = {
        {"a new game", [](Child& child) { child.NewGameThroughTheOpening(); }, false},
        {"a continue onto the ward", [](Child& child) { child.TapOn(kContinue); }, true},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedGame saved("backpack-next-" + std::to_string(run++));
        TestWorld game("content", saved.path);
        Child child{game};
        child.Agree();
        OpenTheWholeMap(child);
        child.TapOn("Canvas/ExploreUI/首页按钮");
        ASSERT_EQ(child.State(), GameStates::Main);

        c.start(child);
        ASSERT_EQ(child.State(), GameStates::Explore);
        EXPECT_TRUE(child.Shown("Maps/s01"));
        EXPECT_FALSE(child.Shown("Maps/s07"));
        EXPECT_TRUE(child.Shown("Canvas/ItemUI"));
        EXPECT_EQ(child.Shown("Canvas/ExploreUI/GoToMap"), c.mapButton);
    }
}

TEST(WholeMap, AContinueOntoTheWholeMapHidesTheBackpackAndTheMapButton) {
    SavedGame saved("backpack-continue");
    {
        TestWorld first("content", saved.path);
        Child child{first};
        child.Agree();
        child.TapOn(kContinue);
        SaveOnTheWholeMapWithTheUltrasoundOpen();
    }
    TestWorld game("content", saved.path);
    Child child{game};
    child.Agree();
    child.TapOn(kContinue);
    ASSERT_TRUE(child.Shown("Maps/s07"));
    EXPECT_FALSE(child.Shown("Canvas/ItemUI"));
    EXPECT_FALSE(child.Shown("Canvas/ExploreUI/GoToMap"));
}

}  // namespace
