// Each shipped game won by its own solver, its moves played through the pointer on the
// real game (GameMovePlayer): in solo mode from the choice menu, and in story mode from a
// script line, where the win continues the dialog at the game's fixed section.

#include <gtest/gtest.h>

#include <string>

#include "../support/RunnerProbe.h"
#include "../support/TestWorld.h"
#include "GamesPack.h"
#include "MenuSlots.h"
#include "ShippedGamesPack.h"
#include "core/GameManager.h"
#include "dialog/DialogCtrl.h"
#include "engine/Text.h"
#include "minigames/GameMovePlayer.h"
#include "minigames/MiniGameBase.h"
#include "minigames/MiniGameSolver.h"
#include "model/EventData.h"
#include "world/DialogSet.h"

namespace {

using System::GameStates;
using ViewCtrl::MiniGames::GameMove;
using ViewCtrl::MiniGames::GameMovePlayer;
using ViewCtrl::MiniGames::MiniGameBase;

constexpr float kFrame = 1.0f / 60;

struct Game {
    const char* name;
    float eventX, eventY;     // the story event that starts it, on screen
    const char* event;        // that event's object (the game's return names it or is it)
    const char* line;         // the first line of the section the win continues at
    bool goesAtOnce = false;  // removed in the frame of the win (no sign left showing)
    int fromSection = -1;     // the section the event is at when tapped (-1: as it starts)
};

const Game kGames[] = {
    {"MiniGame01Blood", 528, 486, "s02_e01", "抽好啦！小熊真勇敢，一点都没哭。"},
    {"MiniGame03Fluid", 528, 184, "s01_e04", "涂好耦合剂啦，超声看得真清楚！"},
    {"MiniGame10DeMetal", 1338, 432, "s01_e02", "身上一点金属都没有啦，可以去做检查啦！"},
    {"MiniGame11Bone", 1338, 151, "s09_e01", "骨髓采好啦，小熊真勇敢！"},
    {"MiniGame22Question", 960, 173, "s11_e01", "全都答对啦，小熊懂得真多！"},
    {"MiniGame23_5Meal", 1662, 324, "s14_e01", "这一顿饭做得真好，吃得饱饱的！", true},
    {"MiniGame05Shadow", 398, 799, "s04_e01", "造影剂做好啦，可以拍片子啦！"},
    {"MiniGame06Wear", 658, 799, "s04_e02", "穿好防护服啦，小熊真帅！"},
    {"MiniGame08Sweet", 1262, 799, "s05_e01", "喝了甜甜水，小熊不渴啦！"},
    {"MiniGame09EarPhone", 1522, 799, "s05_e02", "戴上耳罩，小熊听不到吵闹声啦！"},
    {"MiniGame13Infusion", 139, 799, "s12_e01", "输好液啦，小熊真勇敢！"},
    {"MiniGame04Scan", 139, 497, "s03_e01", "找到痛痛虫啦，啄木鸟医生真厉害！"},
    // The CT room's nurse starts the stillness game from section 1, the infusion room's the
    // port needle from section 1 (section 0 of each starts another game).
    {"MiniGame07Freeze", 398, 799, "s04_e01", "一动不动三十秒，小熊真棒！", false, 1},
    {"MiniGame12Needle", 139, 799, "s12_e01", "港针插好啦，一点都不疼！", false, 1},
    // Later in the ward's story: the bear's own event starts the map puzzle at section 4.
    {"MiniGame21Map", 1338, 432, "s01_e02", "地图拼好啦，医院里的路我都认识啦！", false, 4},
};

void PrintTo(const Game& g, std::ostream* out) {
    *out << g.name;
}

struct SolvedGame : ::testing::TestWithParam<Game> {
    TestWorld game{MiniGameTest::ShippedGamesPack()};

    GameStates State() { return System::GameManager::Instance()->gameState; }
    ViewCtrl::DialogCtrl& Runner() { return *ViewCtrl::DialogCtrl::Instance(); }
    Engine::SceneObject* Running() {
        return game.Find(std::string("Canvas/MiniGameUI/") + GetParam().name);
    }
    MiniGameBase* Component() {
        Engine::SceneObject* root = Running();
        if (!root) return nullptr;
        for (const auto& c : root->Components())
            if (auto* g = dynamic_cast<MiniGameBase*>(c.get())) return g;
        return nullptr;
    }
    std::string Said() {
        return game.Find("Canvas/DialogUI/对话内容")->GetComponent<Engine::Text>()->text;
    }
    // Solves the running game and plays the moves through the pointer, frame by frame.
    void PlaySolution() {
        MiniGameBase* running = Component();
        ASSERT_NE(running, nullptr);
        const auto moves = ViewCtrl::MiniGames::SolveMiniGame(*running);
        ASSERT_FALSE(moves.empty());
        GameMovePlayer player(running->Object(), moves);
        bool more = true;
        for (int frames = 0; more && frames < 2000; ++frames)
            game.Frame([&] { more = player.Feed(kFrame); });
        EXPECT_TRUE(player.Done());
        EXPECT_EQ(player.Problem(), "");
    }
};

TEST_P(SolvedGame, InSoloModeTheSolverWinsAndTheMenuComesBack) {
    ASSERT_TRUE(game.Loaded());
    game.Frames(3);
    game.Tap(960, 280, 3);  // the main menu's "小游戏"
    ASSERT_EQ(State(), GameStates::MiniGameChoice);
    MiniGameTest::TapGameSlot(game, GetParam().name);
    ASSERT_NE(Running(), nullptr);
    PlaySolution();
    EXPECT_FALSE(RunnerProbe::LineHeld());
    if (GetParam().goesAtOnce) {
        EXPECT_EQ(Running(), nullptr);
    } else {
        ASSERT_NE(Component(), nullptr);
        EXPECT_TRUE(Component()->HasEnded());
        EXPECT_TRUE(Running()->Find("WinSign")->activeSelf());
    }
    game.Frames(125);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(State(), GameStates::MiniGameChoice);
}

TEST_P(SolvedGame, InStoryModeTheSolverWinsAndTheDialogGoesOnAtTheGamesSection) {
    ASSERT_TRUE(game.Loaded());
    game.Frames(3);
    game.Tap(960, 480, 3);  // the main menu's "讲故事"
    ASSERT_EQ(State(), GameStates::Explore);
    if (GetParam().fromSection >= 0) {
        game.Pack().Find<Model::EventDataSo>(GetParam().event)->eventSaveData.eventIndex =
            GetParam().fromSection;
        game.On<ViewCtrl::DialogSet>(std::string("Maps/s01/") + GetParam().event)
            .UpdateAllEventSetInfor();
    }
    game.Tap(GetParam().eventX, GetParam().eventY, 5);
    ASSERT_EQ(State(), GameStates::Dialog);
    for (int i = 0; i < 12 && !Running(); ++i) {
        game.Frames(70);
        if (!Running()) game.Tap(960, 700, 20);
    }
    ASSERT_NE(Running(), nullptr);
    ASSERT_TRUE(RunnerProbe::LineHeld());
    const int section = *Component()->FixedEnd().section;

    PlaySolution();
    auto& saved = game.Pack().Find<Model::EventDataSo>(GetParam().event)->eventSaveData;
    EXPECT_EQ(saved.eventIndex, section);
    EXPECT_EQ(RunnerProbe::PlayedEvent(), game.Find(std::string("Maps/s01/") + GetParam().event));
    EXPECT_FALSE(RunnerProbe::LineHeld());
    game.Frames(90);
    EXPECT_EQ(Said(), GetParam().line);
    game.Frames(125);
    EXPECT_EQ(Running(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ShippedGames, SolvedGame, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<Game>& info) {
                             return std::string(info.param.name);
                         });

// A game no solver is registered for: nothing to play, and the log says so.
class MiniGame99Unsolved : public MiniGameBase {
    BB_COMPONENT(MiniGame99Unsolved)
  protected:
    ViewCtrl::MiniGames::GameEnd EndRule() const override { return {}; }
};
void MiniGame99Unsolved::Describe(Engine::TypeBuilder<MiniGame99Unsolved>& b) {
    b.Inherit<MiniGameBase>();
}

TEST(MiniGameSolver, AGameWithoutASolverGetsNoMovesAndTheLogSaysSo) {
    MiniGameTest::PartsWorld world{GameStates::MiniGameChoice};
    auto* unsolved = world.Start<MiniGame99Unsolved>("MiniGame99Unsolved");
    ASSERT_NE(unsolved, nullptr);
    EXPECT_TRUE(ViewCtrl::MiniGames::SolveMiniGame(*unsolved).empty());
    EXPECT_TRUE(world.log.Contains("MiniGame99Unsolved has no solver"));
}

TEST(MiniGameSolver, ThePlayerStopsAtATargetThatIsNotThere) {
    MiniGameTest::PartsWorld world{GameStates::MiniGameChoice};
    auto* unsolved = world.Start<MiniGame99Unsolved>("MiniGame99Unsolved");
    ASSERT_NE(unsolved, nullptr);
    GameMovePlayer player(unsolved->Object(),
                          {{GameMove::Kind::Tap, "Tools/Nothing"}, {GameMove::Kind::Wait, "", 1}});
    EXPECT_FALSE(player.Feed(kFrame));
    EXPECT_TRUE(player.Done());
    EXPECT_TRUE(world.log.Contains("MiniGame99Unsolved has no \"Tools/Nothing\" to play on"));
    GameMovePlayer hidden(unsolved->Object(), {{GameMove::Kind::Press, "Win"}});
    EXPECT_FALSE(hidden.Feed(kFrame));
    EXPECT_EQ(hidden.Problem(), "MiniGame99Unsolved/Win is not shown");
}

}  // namespace
