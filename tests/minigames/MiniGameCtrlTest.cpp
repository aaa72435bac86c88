// The mini-game framework: the template pool's lookup by name fragment, and the end
// of a game in solo mode: once, with its removal after the delay, the dialog untouched.

#include <gtest/gtest.h>

#include "../support/RunnerProbe.h"

#include <optional>
#include <string>

#include "MiniGameScene.h"
#include "dialog/DialogCtrl.h"
#include "minigames/MiniGame01Blood.h"
#include "minigames/MiniGame10DeMetal.h"
#include "minigames/MiniGameCtrl.h"

using System::GameStates;
using ViewCtrl::MiniGames::MiniGame01Blood;
using ViewCtrl::MiniGames::MiniGame10DeMetal;
using ViewCtrl::MiniGames::MiniGameCtrl;

namespace {

// A game whose end rule the test sets, for the rows of the end table that no game of
// the tool-choice family has (no return section, removal at once).
class RuleGame : public ViewCtrl::MiniGames::MiniGameBase {
    BB_COMPONENT(RuleGame)
  public:
    ViewCtrl::MiniGames::GameEnd rule;

  protected:
    ViewCtrl::MiniGames::GameEnd EndRule() const override { return rule; }
};

void RuleGame::Describe(Engine::TypeBuilder<RuleGame>& b) {
    b.Field("hintText", &RuleGame::hintText);
    b.Field("winSign", &RuleGame::winSign);
    b.Operation("GameLeave", &RuleGame::GameLeave);
}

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
    scene.CreateObject("Dialog")->AddComponent<ViewCtrl::DialogCtrl>();
    Engine::SceneObject* event = scene.CreateObject("s02_e01");
    RunnerProbe::SetPlayedEvent(event);
    RunnerProbe::HoldLine();
    RunnerProbe::SetLineIndex(3);
    auto* game = world.MakeGame<MiniGame01Blood>("MiniGame01Blood");
    game->bloodAmount = 0.99f;
    game->StartCollectBlood();
    world.Frames(10);
    ASSERT_TRUE(game->HasEnded());
    EXPECT_TRUE(world.win->activeSelf());
    EXPECT_EQ(RunnerProbe::PlayedEvent(), event);
    EXPECT_TRUE(RunnerProbe::LineHeld());
    EXPECT_EQ(RunnerProbe::LineIndex(), 3);
}

TEST_F(MiniGameCtrlTest, ARemovalWithoutDelayHappensAtTheEndOfTheFrame) {
    auto* game = world.MakeGame<RuleGame>("MiniGame23_5Meal");
    game->rule.removalDelay = 0;
    Engine::ObjectRef gameObject = game->Object();
    game->GameLeave();
    EXPECT_TRUE(gameObject);
    world.Frames(1);
    EXPECT_FALSE(gameObject);
    EXPECT_EQ(world.Sounds(), 0);
}

// Story mode, when the game cannot hand the dialog a section: the hold is released and
// the dialog moves past the line that started the game, rather than wait for ever.
struct MiniGameCtrlStoryEnd : ::testing::Test {
    MiniGameTest::MiniGameScene world{GameStates::Dialog};
    ViewCtrl::DialogCtrl* runner = nullptr;

    void SetUp() override {
        runner = world.scene.CreateObject("Dialog")->AddComponent<ViewCtrl::DialogCtrl>();
        RunnerProbe::SetLineIndex(2);
        runner->Hold("the test's game line");
    }
    // A game as the mini-game command starts it: holding the line that started it.
    template <class Game>
    Game* StartGame(const std::string& name) {
        auto* game = world.MakeGame<Game>(name);
        game->TakeStoryHold(runner->CurrentHold());
        return game;
    }
    void ExpectReleased(const std::string& logged) {
        EXPECT_FALSE(RunnerProbe::LineHeld());
        EXPECT_EQ(RunnerProbe::LineIndex(), 3);
        EXPECT_TRUE(world.log.Contains(logged)) << logged;
    }
};

TEST_F(MiniGameCtrlStoryEnd, AWinWithNoSectionToReturnToReleasesTheDialog) {
    auto* game = StartGame<RuleGame>("MiniGame14Therapy");
    game->rule.section = std::nullopt;
    game->GameLeave();
    ExpectReleased("MiniGame14Therapy was won with no section to return to");
}

TEST_F(MiniGameCtrlStoryEnd, ACurrentEventWithoutTheSectionReleasesTheDialog) {
    RunnerProbe::SetPlayedEvent(world.scene.CreateObject("s05_e01"));  // no script at all
    auto* game = StartGame<MiniGame10DeMetal>("MiniGame10DeMetal");
    game->GameLeave();
    ExpectReleased("s05_e01 has no section 2");
}

TEST_F(MiniGameCtrlStoryEnd, ANamedEventWithoutAMapSwitcherReleasesTheDialog) {
    auto* game = StartGame<MiniGame01Blood>("MiniGame01Blood");
    game->GameLeave();
    ExpectReleased("no map holds the event s02_e01 (section 4)");
    EXPECT_TRUE(world.win->activeSelf());
}

}  // namespace
