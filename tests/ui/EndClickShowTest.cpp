// The ending screen: a press leaves it for the main menu only once its closing text is
// up, removes the ending's tree and leaves the game state alone.

#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/UIParts.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "ui/EndClickShow.h"

namespace {

using System::GameStates;

struct EndClickShowTest : ::testing::Test {
    Engine::Scene scene;
    System::GameManager* manager = nullptr;
    Engine::SceneObject* mainUI = nullptr;
    Engine::SceneObject* ending = nullptr;   // the mini-game tree that holds the ending
    Engine::SceneObject* endText = nullptr;  // the closing text
    EndClickShow* end = nullptr;
    Engine::LogCapture log;

    // `insideTheEnding`: the component and its text sit in the tree it removes (as a
    // mini-game's ending screen does), or on an object of the scene that stays.
    void Build(bool insideTheEnding) {
        System::GameEvents::ClearAll();
        Engine::Input::Reset();
        scene.BeginLoad();
        manager = scene.CreateObject("GameManager")->AddComponent<System::GameManager>();
        manager->gameState = GameStates::Explore;
        mainUI = scene.CreateObject("MainUI");
        mainUI->SetActive(false);
        auto* parts = scene.CreateObject("UIParts")->AddComponent<ViewCtrl::UIParts>();
        parts->uIpartsGameObject.push_back(mainUI);
        ending = scene.CreateObject("MiniGame23End");
        Engine::SceneObject* screen =
            scene.CreateObject("EndScreen", insideTheEnding ? ending : nullptr);
        endText = scene.CreateObject("EndText", screen);
        endText->SetActive(false);
        end = screen->AddComponent<EndClickShow>();
        end->endText = endText;
        end->miniGameParent = ending;
        scene.EndLoad();
    }
    void TearDown() override { System::GameEvents::ClearAll(); }

    void Frame() {
        Engine::Input::BeginFrame();
        scene.Step(1.0f / 60);
    }
    void Press() {
        Engine::Input::BeginFrame();
        Engine::Input::PointerPress({960, 540});
        scene.Step(1.0f / 60);
        Engine::Input::BeginFrame();
        Engine::Input::PointerRelease({960, 540});
        scene.Step(1.0f / 60);
    }
};

}  // namespace

TEST_F(EndClickShowTest, APressBeforeTheClosingTextIsUpDoesNothing) {
    Build(true);
    Frame();
    Press();
    EXPECT_FALSE(mainUI->activeSelf());
    EXPECT_NE(scene.Find("MiniGame23End"), nullptr);
}

TEST_F(EndClickShowTest, OnceTheTextIsUpAPressRemovesTheEndingAndShowsTheMenu) {
    Build(true);
    Frame();
    end->EndClick();
    EXPECT_TRUE(endText->activeSelf());
    Frame();  // the text is up; no press yet
    EXPECT_FALSE(mainUI->activeSelf());
    EXPECT_NE(scene.Find("MiniGame23End"), nullptr);
    Press();
    EXPECT_TRUE(mainUI->activeSelf());
    EXPECT_EQ(scene.Find("MiniGame23End"), nullptr);
    EXPECT_EQ(manager->gameState, GameStates::Explore);  // only the menu's part came back
}

TEST_F(EndClickShowTest, TheTextsOwnFlagCountsNotItsActivityInTheTree) {
    Build(false);
    Engine::SceneObject* hidden = scene.CreateObject("Hidden");
    hidden->SetActive(false);
    endText->SetParent(hidden);
    Frame();
    end->EndClick();
    ASSERT_FALSE(endText->activeInHierarchy());
    Press();
    EXPECT_TRUE(mainUI->activeSelf());
}

TEST_F(EndClickShowTest, LivingOutsideTheEndingItLeavesOncePerEndClick) {
    Build(false);
    Frame();
    end->EndClick();
    Press();
    ASSERT_TRUE(mainUI->activeSelf());
    // The next game hides the menu; its presses must not bring the menu back.
    mainUI->SetActive(false);
    Press();
    EXPECT_FALSE(mainUI->activeSelf());
    EXPECT_FALSE(endText->activeSelf());
}

namespace {
// Where the press leads depends on what is behind the ending.
struct Behind {
    GameStates state;
    bool menuShown;      // MainUI made active
    const char* logged;  // a line the press writes, or none
};
void PrintTo(const Behind& b, std::ostream* out) {
    *out << "state " << static_cast<int>(b.state);
}
struct EndClickShowBehind : EndClickShowTest, ::testing::WithParamInterface<Behind> {};
}  // namespace

TEST_P(EndClickShowBehind, ThePressRemovesTheEndingAndLeadsOn) {
    Build(true);
    manager->gameState = GetParam().state;
    Frame();
    end->EndClick();
    log.Clear();
    Press();
    EXPECT_EQ(scene.Find("MiniGame23End"), nullptr);
    EXPECT_EQ(mainUI->activeSelf(), GetParam().menuShown);
    EXPECT_EQ(manager->gameState, GetParam().state);
    if (GetParam().logged) {
        EXPECT_TRUE(log.Contains(GetParam().logged));
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, EndClickShowBehind,
    ::testing::Values(Behind{GameStates::Explore, true, nullptr},
                      // played from the choice menu: the menu under it is there again
                      Behind{GameStates::MiniGameChoice, false, nullptr},
                      // a dialog behind it ends with the story (the story's own test plays
                      // that); without the controller that resets it the menu still comes
                      Behind{GameStates::Dialog, true,
                             "there is no ExploreViewCtrl; the story is not reset"}));
