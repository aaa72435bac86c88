// Going home and coming back, on the game's own pack (content/), played as a child
// would: the menu offers 继续 exactly when a game is saved, each time it opens; the
// task and badge buttons open their panels.
//
// Sections: the child - the menu and the panels.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../support/GameHarness.h"
#include "core/GameManager.h"
#include "dialog/DialogCtrl.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "world/TriggerCtrl.h"

namespace {

namespace fs = std::filesystem;
using System::GameStates;

// ---- the child ------------------------------------------------------------------------------

// A child playing: taps where the screen shows things, and moves a dialog on with taps on
// the empty floor (the first completes the typing, the next moves on).
struct Child {
    GameHarness& game;

    static constexpr float kFloorX = 960, kFloorY = 60;  // nothing to tap there on any map
    static constexpr int kCoolDown = 25;                 // frames: longer than the 0.3 s cool-down

    GameStates State() { return System::GameManager::Instance()->gameState; }
    ViewCtrl::DialogCtrl& Runner() { return *ViewCtrl::DialogCtrl::Instance(); }
    bool Shown(const std::string& path) {
        Engine::SceneObject* o = game.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }
    std::string ToDo() {
        return game.Find("Canvas/TaskView/任务内容")->GetComponent<Engine::Text>()->text;
    }
    int Trigger(const std::string& id) {
        for (const auto& t : TriggerCtrl::Instance()->allTriggers->allTriggers.triggerPool)
            if (t.id == id) return t.triggerStep;
        ADD_FAILURE() << "no trigger " << id;
        return -1;
    }
    Engine::Vec2 OnScreen(const std::string& path) {
        Engine::SceneObject* o = game.Find(path);
        EXPECT_TRUE(o && o->activeInHierarchy()) << path;
        if (!o) return {};
        Engine::Vec3 at = o->WorldPosition();
        if (path.rfind("Maps/", 0) == 0) return Engine::Camera::Main()->WorldToCanvas(at);
        return {at.x, at.y};
    }
    void Tap(float x, float y) { game.Tap(x, y, kCoolDown); }
    void TapOn(const std::string& path) {
        Engine::Vec2 at = OnScreen(path);
        Tap(at.x, at.y);
    }
    // Taps the floor until `done` (at most `taps` taps); false if it never was.
    bool ReadUntil(const std::function<bool()>& done, int taps = 80) {
        for (int i = 0; i < taps && !done(); ++i) Tap(kFloorX, kFloorY);
        game.Frames(5);
        return done();
    }
    bool ReadToTheEnd() {
        return ReadUntil([&] { return State() == GameStates::Explore; });
    }
    bool Box(const std::string& name) { return Shown("Canvas/" + name); }

    void Agree() {
        game.Frames(5);
        Tap(700, 280);
    }
    // 新游戏 and the ward's opening, with the ready name and an answer, to its end.
    void NewGameThroughTheOpening() {
        TapOn("Canvas/MainUI/Buttons/新游戏");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogNameInputBox"); }));
        TapOn("Canvas/DialogNameInputBox/小朋友");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogSexInputBox"); }));
        TapOn("Canvas/DialogSexInputBox/女孩");
        ASSERT_TRUE(ReadToTheEnd());
    }
    // The nurse's dialog from its start up to the first box it opens.
    void TalkToTheNurseUntilTheChoice() {
        TapOn("Maps/s01/s01_e01");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogSelectionBox"); }));
    }
    // From the choice on: the badge, the sticker received and presented, the to-do that
    // saves the game.
    void TalkToTheNurseFromTheChoiceToTheEnd() {
        TapOn("Canvas/DialogSelectionBox/1");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogBadgeBox"); }));
        TapOn("Canvas/DialogBadgeBox/确定");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogItemBox"); }));
        TapOn("Canvas/DialogItemBox/确定");
        ASSERT_TRUE(ReadUntil([&] { return Shown("Canvas/ItemUI/Present"); }));
        TapOn("Canvas/ItemUI/Present/送给它");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogItemBox"); }));
        TapOn("Canvas/DialogItemBox/确定");
        ASSERT_TRUE(ReadToTheEnd());
    }
    // A new game played to its first save: the opening and the nurse.
    void PlayToTheFirstSave() {
        NewGameThroughTheOpening();
        TalkToTheNurseUntilTheChoice();
        TalkToTheNurseFromTheChoiceToTheEnd();
        ASSERT_TRUE(fs::exists(game.DataDir() / "Task.json"));
    }
};

constexpr const char* kContinue = "Canvas/MainUI/Buttons/继续";

// ---- the menu and the panels -------------------------------------------------------------------

TEST(GoingHome, TheMenuOffersContinueExactlyWhileAGameIsSavedEachTimeItOpens) {
    GameHarness game("content");
    ASSERT_TRUE(game.Loaded());
    Child child{game};
    child.Agree();
    EXPECT_FALSE(child.Shown(kContinue)) << "nothing is saved yet";

    child.PlayToTheFirstSave();
    child.Runner().ToMain();  // the story goes back to the menu
    game.Frames(2);
    ASSERT_TRUE(child.Shown("Canvas/MainUI"));
    EXPECT_TRUE(child.Shown(kContinue)) << "the game saved by the nurse can be continued";

    child.TapOn(kContinue);
    EXPECT_EQ(child.State(), GameStates::Explore);
    EXPECT_TRUE(child.Shown("Maps/s01"));
    EXPECT_EQ(child.ToDo(), "去采血室抽血");

    // Without the save the menu does not offer it, however often it opens.
    fs::remove(game.DataDir() / "Task.json");
    child.Runner().ToMain();
    game.Frames(2);
    EXPECT_FALSE(child.Shown(kContinue));
}

TEST(GoingHome, TheTaskAndBadgeButtonsOpenTheirPanels) {
    GameHarness game("content");
    ASSERT_TRUE(game.Loaded());
    Child child{game};
    child.Agree();
    child.PlayToTheFirstSave();

    child.TapOn("Canvas/ExploreUI/任务按钮");
    EXPECT_EQ(child.State(), GameStates::Task);
    ASSERT_TRUE(child.Shown("Canvas/TaskView"));
    EXPECT_TRUE(child.Runner().isOpeningPanel);
    EXPECT_FALSE(child.Shown("Canvas/ExploreUI/任务按钮/New")) << "the task mark is read";
    child.TapOn("Canvas/TaskView/关闭");
    EXPECT_FALSE(child.Shown("Canvas/TaskView"));
    EXPECT_EQ(child.State(), GameStates::Explore);

    child.TapOn("Canvas/ExploreUI/徽章按钮");
    ASSERT_TRUE(child.Shown("Canvas/BadgeUI"));
    EXPECT_TRUE(child.Runner().isOpeningPanel);
    auto* first = game.Find("Canvas/BadgeUI/徽章1")->GetComponent<Engine::Image>();
    EXPECT_TRUE(first->IsActiveAndEnabled()) << "the love badge the nurse gave is on show";
    child.TapOn("Canvas/BadgeUI/关闭");
    EXPECT_FALSE(child.Shown("Canvas/BadgeUI"));
    game.Frames(2);
    EXPECT_FALSE(child.Runner().isOpeningPanel);
}

}  // namespace
