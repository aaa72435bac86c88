// The banner that shows a new to-do: it comes with the to-do's words, stays until the
// next tap or for its time, and the press that led to it is not that tap.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "ui/TaskBanner.h"

namespace {

using System::GameEvents;

struct TaskBannerTest : ::testing::Test {
    Engine::Scene scene;
    ViewCtrl::TaskBanner* banner = nullptr;
    Engine::SceneObject* panel = nullptr;
    Engine::Text* words = nullptr;

    TaskBannerTest() {
        GameEvents::ClearAll();
        Engine::Input::Reset();
        Engine::SceneObject* holder = scene.CreateObject("TaskBanner");
        banner = holder->AddComponent<ViewCtrl::TaskBanner>();
        panel = scene.CreateObject("Banner", holder);
        panel->SetActive(false);
        words = scene.CreateObject("任务内容", panel)->AddComponent<Engine::Text>();
        banner->banner = panel;
        banner->text = words;
        Frame();
    }
    ~TaskBannerTest() override {
        GameEvents::ClearAll();
        Engine::Input::Reset();
    }
    // One frame; with `press`, the pointer goes down in it (before anything updates).
    void Frame(bool press = false) {
        Engine::Input::BeginFrame();
        if (Engine::Input::PointerHeld()) Engine::Input::PointerRelease({40, 40});
        if (press) Engine::Input::PointerPress({40, 40});
        scene.Step(1.0f / 60);
    }
    bool Shown() const { return panel->activeSelf(); }
};

TEST_F(TaskBannerTest, ANewToDoStaysUntilTheNextTapOrItsTime) {
    struct Case {
        const char* name;
        bool raisedOnAPress;  // the to-do came in the frame of the tap that read its line
        int framesBeforeTap;  // then a tap; -1: no tap at all
        int framesShown;      // frames it is still there after the one it came in
    };
    const std::vector<Case> cases{
        {"tapped soon", false, 20, 20},
        {"tapped at once", false, 0, 0},
        {"raised on a press, tapped later", true, 30, 30},
        {"never tapped", false, -1, 149},
        {"raised on a press, never tapped", true, -1, 149},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Input::BeginFrame();
        if (c.raisedOnAPress) Engine::Input::PointerPress({40, 40});
        GameEvents::updateTask.Raise("去采血室抽血");
        scene.Step(1.0f / 60);
        ASSERT_TRUE(Shown()) << "the press that led to it leaves it";
        EXPECT_EQ(words->text, "去采血室抽血");
        int shown = 0;
        for (int frame = 0; frame < 400 && Shown(); ++frame) {
            Frame(frame == c.framesBeforeTap);
            if (Shown()) ++shown;
        }
        EXPECT_EQ(shown, c.framesShown);
        for (int i = 0; i < 5; ++i) Frame();
    }
}

TEST_F(TaskBannerTest, GrowsInAndEndsAtFullSize) {
    GameEvents::updateTask.Raise("回病房找护士姐姐");
    EXPECT_LT(panel->localScale.x, 1.0f);
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_FLOAT_EQ(panel->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(panel->localScale.y, 1.0f);
}

TEST_F(TaskBannerTest, AClearedToDoShowsNothingAndAMissingPanelIsLogged) {
    GameEvents::updateTask.Raise("");
    Frame();
    EXPECT_FALSE(Shown());

    banner->text = nullptr;
    Engine::LogCapture log;
    GameEvents::updateTask.Raise("去超声室");
    Frame();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(log.Contains("the to-do \"去超声室\" is not shown"));
}

TEST_F(TaskBannerTest, AToDoSetWhileTheBannerIsAwayIsThereWhenItComesBack) {
    banner->Object()->SetActive(false);
    GameEvents::updateTask.Raise("去采血室抽血");
    banner->Object()->SetActive(true);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(words->text, "去采血室抽血");
    scene.Destroy(banner->Object());
    Frame();
    GameEvents::updateTask.Raise("去超声室");  // a destroyed banner hears nothing more
}

}  // namespace
