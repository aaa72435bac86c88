// The mini-game framework: the template pool's lookup by name fragment, and the end
// of a game in solo mode: once, with its removal after the delay, the dialog untouched.

#include <gtest/gtest.h>

#include "../support/RunnerProbe.h"

#include <optional>
#include <string>

#include "GamesPack.h"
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
    MiniGameTest::PartsWorld world{GameStates::MiniGameChoice};
};

TEST_F(MiniGameCtrlTest, TheFirstPoolTemplateWhoseNameContainsTheFragmentIsFound) {
    auto& pool = world.world.On<MiniGameCtrl>("MiniGames");  // {none, bone, fluid, blood}
    ASSERT_EQ(pool.miniGamePool.size(), 4u);
    Engine::SceneObject* bone = pool.miniGamePool[1].Get();
    Engine::SceneObject* fluid = pool.miniGamePool[2].Get();
    Engine::SceneObject* blood = pool.miniGamePool[3].Get();
    ASSERT_EQ(pool.miniGamePool[0].Get(), nullptr);
    ASSERT_NE(bone, nullptr);
    ASSERT_NE(fluid, nullptr);
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(bone->name, "MiniGame11Bone");
    EXPECT_EQ(fluid->name, "MiniGame03Fluid");
    EXPECT_EQ(blood->name, "MiniGame01Blood");
    struct Case {
        const char* fragment;
        Engine::SceneObject* found;
    };
    for (Case c : {Case{"01", blood},  // whatever its place in the pool
                   Case{"Blood", blood}, Case{"1", bone}, Case{"MiniGame", bone}, Case{"03", fluid},
                   Case{"blood", nullptr}, Case{"99", nullptr}})
        EXPECT_EQ(pool.FindTemplate(c.fragment), c.found) << c.fragment;
}

TEST_F(MiniGameCtrlTest, AGameEndsOnceAndIsRemovedAfterItsDelay) {
    auto* game = world.Start<MiniGame10DeMetal>("MiniGame10DeMetal");  // one item, "Watch"
    ASSERT_EQ(game->allItems.size(), 1u);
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
    world.ShowRunner();
    Engine::SceneObject* event = world.world.Find("s02_e01");
    RunnerProbe::SetPlayedEvent(event);
    RunnerProbe::HoldLine();
    RunnerProbe::SetLineIndex(3);
    auto* game = world.Start<MiniGame01Blood>("MiniGame01Blood");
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
    auto* game = world.Start<RuleGame>("MiniGame23_5Meal");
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
    MiniGameTest::PartsWorld world{GameStates::Dialog};
    ViewCtrl::DialogCtrl* runner = nullptr;

    void SetUp() override {
        world.ShowRunner();
        runner = &world.world.On<ViewCtrl::DialogCtrl>("Dialog");
        RunnerProbe::SetLineIndex(2);
        runner->Hold("the test's game line");
    }
    // A game as the mini-game command starts it: holding the line that started it.
    template <class Game>
    Game* StartGame(const std::string& name) {
        auto* game = world.Start<Game>(name);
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
    RunnerProbe::SetPlayedEvent(world.world.Find("s05_e01"));  // no script at all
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
