// The mini-game framework: the template pool's lookup by name fragment, and the end
// of a game in solo mode: once, with its removal after the delay, the dialog untouched.

#include <gtest/gtest.h>

#include "MiniGameScene.h"
#include "dialog/DialogCtrl.h"
#include "minigames/MiniGameCtrl.h"
#include "minigames/ToolChoiceGames.h"

using System::GameStates;
using ViewCtrl::MiniGames::MiniGame01Blood;
using ViewCtrl::MiniGames::MiniGame10DeMetal;
using ViewCtrl::MiniGames::MiniGameCtrl;

namespace {

struct MiniGameCtrlTest : ::testing::Test {
    MiniGameTest::MiniGameScene world{GameStates::MiniGameChoice};
};

TEST_F(MiniGameCtrlTest, TheFirstPoolTemplateWhoseNameContainsTheFragmentIsFound) {
    Engine::Scene& scene = world.scene;
    auto* pool = scene.CreateObject("MiniGames")->AddComponent<MiniGameCtrl>();
    Engine::SceneObject* blood = scene.CreateTemplate("MiniGame01Blood");
    Engine::SceneObject* bone = scene.CreateTemplate("MiniGame11Bone");
    Engine::SceneObject* fluid = scene.CreateTemplate("MiniGame03Fluid");
    pool->miniGamePool = {nullptr, bone, fluid, blood};
    struct Case {
        const char* fragment;
        Engine::SceneObject* found;
    };
    for (Case c : {Case{"01", blood},  // whatever its place in the pool
                   Case{"Blood", blood}, Case{"1", bone}, Case{"MiniGame", bone}, Case{"03", fluid},
                   Case{"blood", nullptr}, Case{"99", nullptr}})
        EXPECT_EQ(pool->FindTemplate(c.fragment), c.found) << c.fragment;
}

TEST_F(MiniGameCtrlTest, AGameEndsOnceAndIsRemovedAfterItsDelay) {
    auto* game = world.MakeGame<MiniGame10DeMetal>("MiniGame10DeMetal");
    game->allItems.push_back(world.scene.CreateObject("Watch", game->Object()));
    Engine::ObjectRef gameObject = game->Object();
    EXPECT_FALSE(game->HasEnded());
    game->GameLeave();
    EXPECT_TRUE(game->HasEnded());
    world.Frames(60);
    game->GameLeave();  // a second leave during the delay: no sound, no second removal
    game->allItems[0]->SetActive(false);
    world.Frames(50);  // nor does the game's own win come after the leave
    EXPECT_EQ(world.Played("胜利"), 1);
    EXPECT_FALSE(world.win->activeSelf());  // game 10 shows its sign itself, not at leave
    EXPECT_TRUE(gameObject);
    world.Frames(11);  // two seconds after the first leave
    EXPECT_FALSE(gameObject);
}

TEST_F(MiniGameCtrlTest, ASoloWinLeavesTheDialogAlone) {
    Engine::Scene& scene = world.scene;
    auto* runner = scene.CreateObject("Dialog")->AddComponent<ViewCtrl::DialogCtrl>();
    Engine::SceneObject* event = scene.CreateObject("s02_e01");
    runner->currentEvent = event;
    runner->isWaitingForInput = true;
    runner->currentI = 3;
    auto* game = world.MakeGame<MiniGame01Blood>("MiniGame01Blood");
    game->bloodAmount = 0.99f;
    game->StartCollectBlood();
    world.Frames(10);
    ASSERT_TRUE(game->HasEnded());
    EXPECT_TRUE(world.win->activeSelf());
    EXPECT_EQ(runner->currentEvent, event);
    EXPECT_TRUE(runner->isWaitingForInput);
    EXPECT_EQ(runner->currentI, 3);
}

}  // namespace
