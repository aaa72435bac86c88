// The whole map (s07) on the game's own pack, played from the first save: its locks
// follow their triggers however the map comes to be shown.

#include <gtest/gtest.h>

#include <string>

#include "../support/ChapterPlay.h"
#include "save/SaveLoad.h"
#include "world/TriggerCtrl.h"

namespace {

using ChapterPlay::Child;
using ChapterPlay::SavedGame;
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

TEST(WholeMap, TheMapButtonShowsTheLocksAsTheTriggersSay) {
    SavedGame saved("locks-button");
    GameHarness game("content", saved.path);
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
        GameHarness first("content", saved.path);
        Child child{first};
        child.Agree();
        child.TapOn(kContinue);
        SaveOnTheWholeMapWithTheUltrasoundOpen();
    }
    // A later start: the scene shows every lock until the saved triggers say otherwise.
    GameHarness game("content", saved.path);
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
    GameHarness game("content", saved.path);
    Child child{game};
    child.Agree();
    child.TapOn(kContinue);
    SaveOnTheWholeMapWithTheUltrasoundOpen();
    // Played on past the save: the room is locked again and the map shows it so.
    SetTrigger("锁超声室", 0);
    SetTrigger("当前地图", 1);
    child.TapOn("Canvas/ExploreUI/GoToMap");
    ASSERT_TRUE(child.Shown(kUltrasoundLock));

    child.Runner().ToMain();
    game.Frames(2);
    child.TapOn(kContinue);
    ASSERT_TRUE(child.Shown("Maps/s07"));
    EXPECT_EQ(child.Trigger("锁超声室"), 1);
    EXPECT_FALSE(child.Shown(kUltrasoundLock)) << "the lock follows the loaded trigger";
    EXPECT_TRUE(child.Shown(kImagingLock));
}

}  // namespace
