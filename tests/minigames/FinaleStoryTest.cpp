// The last games in story mode, from the script lines of a small story pack
// (FinalePack.h), won by their own solvers through the pointer: the anaesthesia game
// goes on at the section its to-do asks for, the reports at theirs in s13_e01, and the
// celebration stays until its ending's press ends the story and brings the main menu
// back. And each won in solo mode from the choice menu, wherever the menu puts it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../support/RunnerProbe.h"
#include "../support/TestWorld.h"
#include "FinalePack.h"
#include "core/GameManager.h"
#include "engine/Text.h"
#include "engine/UIRect.h"
#include "minigames/GameMovePlayer.h"
#include "minigames/MiniGame20Celebrate.h"
#include "minigames/MiniGameBase.h"
#include "minigames/MiniGameChoiceCtrl.h"
#include "minigames/MiniGameSolver.h"
#include "model/EventData.h"
#include "save/SaveLoad.h"
#include "ui/TaskUICtrl.h"

namespace {

using System::GameStates;
using ViewCtrl::MiniGames::GameMovePlayer;
using ViewCtrl::MiniGames::MiniGameBase;

struct Finale : ::testing::Test {
    TestWorld game{MiniGameTest::FinalePack()};

    GameStates State() { return System::GameManager::Instance()->gameState; }
    Engine::SceneObject* Running(const std::string& name) {
        return game.Find("Canvas/MiniGameUI/" + name);
    }
    MiniGameBase* Component(const std::string& name) {
        Engine::SceneObject* root = Running(name);
        return root ? root->GetComponentInChildren<MiniGameBase>(true) : nullptr;
    }
    std::string Said() {
        return game.Find("Canvas/DialogUI/对话内容")->GetComponent<Engine::Text>()->text;
    }
    int Section(const std::string& event) {
        return game.Pack().Find<Model::EventDataSo>(event)->eventSaveData.eventIndex;
    }
    // A new game, then a tap on the event at screen point `at` and the dialog read on
    // until the game `name` is up.
    void StartFromStory(Engine::Vec2 at, const std::string& name) {
        ASSERT_TRUE(game.Loaded());
        game.Frames(3);
        game.Tap(960, 480, 3);  // the main menu's "讲故事"
        ASSERT_EQ(State(), GameStates::Explore);
        game.Tap(at, 5);
        ASSERT_EQ(State(), GameStates::Dialog);
        for (int i = 0; i < 12 && !Running(name); ++i) {
            game.Frames(70);
            if (!Running(name)) game.Tap(960, 700, 20);
        }
        ASSERT_NE(Running(name), nullptr);
        ASSERT_TRUE(RunnerProbe::LineHeld());
    }
    // Opens the choice menu and taps the slot of game `name`, paging on as a child would.
    void StartFromMenu(const std::string& name) {
        ASSERT_TRUE(game.Loaded());
        game.Frames(3);
        game.Tap(960, 280, 3);  // the main menu's "小游戏"
        ASSERT_EQ(State(), GameStates::MiniGameChoice);
        auto* menu = ViewCtrl::MiniGames::MiniGameChoiceCtrl::Instance();
        ASSERT_NE(menu, nullptr);
        const auto games = menu->Games();
        std::size_t index = games.size();
        for (std::size_t k = 0; k < games.size(); ++k)
            if (games[k].prefab->name == name) index = k;
        ASSERT_LT(index, games.size()) << "the menu has no " << name;
        for (std::size_t page = 0; page < index / 12; ++page) game.Tap(1840, 520, 3);  // right
        Engine::SceneObject* slot = menu->miniGameChoicePanel->Child(index % 12);
        game.Tap(Engine::WidgetBoxOf(*slot).Centre(), 3);
        ASSERT_NE(Running(name), nullptr);
    }
    // Solves the running game and plays the moves through the pointer, frame by frame.
    void PlaySolution(const std::string& name) {
        MiniGameBase* running = Component(name);
        ASSERT_NE(running, nullptr);
        const auto moves = ViewCtrl::MiniGames::SolveMiniGame(*running);
        ASSERT_FALSE(moves.empty());
        GameMovePlayer player(running->Object(), moves);
        bool more = true;
        for (int frames = 0; more && frames < 3000; ++frames)
            game.Frame([&] { more = player.Feed(TestClock::kFrameTime); });
        EXPECT_TRUE(player.Done());
        EXPECT_EQ(player.Problem(), "");
    }
};

// ---- game 17: the section the to-do asks for

struct NarcosisCase {
    const char* task;
    std::optional<int> section;
    const char* line;  // said next
};
void PrintTo(const NarcosisCase& c, std::ostream* out) {
    *out << (c.task[0] ? c.task : "no to-do");
}
struct NarcosisInStory : Finale, ::testing::WithParamInterface<NarcosisCase> {};

TEST_P(NarcosisInStory, TheWinGoesOnWhereTheToDoLeads) {
    StartFromStory({528, 486}, "MiniGame17Narcosis");
    TaskUICtrl::Instance()->taskBox->text = GetParam().task;
    PlaySolution("MiniGame17Narcosis");
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_EQ(Section("s09_e01"), GetParam().section.value_or(0));
    EXPECT_EQ(RunnerProbe::PlayedEvent(), game.Find("Maps/s01/s09_e01"));
    EXPECT_TRUE(Running("MiniGame17Narcosis")->Find("WinSign")->activeSelf());
    game.Frames(90);
    EXPECT_EQ(Said(), GetParam().line);
    game.Frames(125);
    EXPECT_EQ(Running("MiniGame17Narcosis"), nullptr);
}

const NarcosisCase kNarcosisCases[] = {
    {"带着小熊去手术室", 24, "麻醉好啦，带着小熊去手术室吧！"},
    {"去手术室直面痛痛虫", 51, "麻醉好啦，去手术室打败痛痛虫吧！"},
    // Neither to-do: the dialog is not left waiting behind a game that is gone.
    {"", std::nullopt, "仪器都认识啦，我们先休息一下。"},
};
INSTANTIATE_TEST_SUITE_P(ToDos, NarcosisInStory, ::testing::ValuesIn(kNarcosisCases));

// ---- games 18 and 19: back to s13_e01, found by name

struct ReportCase {
    const char* game;
    Engine::Vec2 event;  // the event that starts it
    int section;
    const char* line;
};
void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.game;
}
struct ReportsInStory : Finale, ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportsInStory, TheWinGoesOnInS13E01AtTheGamesSection) {
    StartFromStory(GetParam().event, GetParam().game);
    PlaySolution(GetParam().game);
    EXPECT_EQ(Section("s13_e01"), GetParam().section);
    EXPECT_EQ(RunnerProbe::PlayedEvent(), game.Find("Maps/s01/s13_e01"));
    EXPECT_FALSE(RunnerProbe::LineHeld());
    game.Frames(90);
    EXPECT_EQ(Said(), GetParam().line);
    game.Frames(TestClock::Seconds(3) - 100);
    EXPECT_NE(Running(GetParam().game), nullptr);  // the report stays its three seconds
    game.Frames(20);
    EXPECT_EQ(Running(GetParam().game), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportsInStory,
    ::testing::Values(
        ReportCase{"MiniGame18ReportLive", {960, 508}, 7, "细胞报告看懂啦，问题就出在那个细胞上！"},
        // started by another event: the return finds s13_e01 by its name
        ReportCase{
            "MiniGame19ReportBone", {1338, 432}, 6, "骨头报告看懂啦，我们知道怎么对付痛痛虫了！"}));

// ---- game 20: the end of the story

TEST_F(Finale, TheCelebrationCallsTheChildByNameAndItsEndingEndsTheStory) {
    StartFromStory({528, 184}, "MiniGame20Celebrate");
    Utility::SaveLoad::Instance()->playerProfile.name = "乐乐";
    auto* party =
        static_cast<ViewCtrl::MiniGames::MiniGame20Celebrate*>(Component("MiniGame20Celebrate"));
    ASSERT_NE(party, nullptr);
    EXPECT_FALSE(Running("MiniGame20Celebrate")->Find("Back")->activeSelf());  // 首页 is the way
    game.Tap(960, 940, 2);
    EXPECT_EQ(
        Running("MiniGame20Celebrate")->Find("HintPanel/Hint")->GetComponent<Engine::Text>()->text,
        "护士姐姐：乐乐，你一直陪着小熊打针、吃药，谢谢你！");

    PlaySolution("MiniGame20Celebrate");
    // The ending's press: the story is over, the main menu is back, the dialog let go,
    // and every record is at its start again.
    EXPECT_EQ(Running("MiniGame20Celebrate"), nullptr);
    EXPECT_EQ(State(), GameStates::Main);
    EXPECT_TRUE(game.Find("Canvas/MainUI")->activeSelf());
    EXPECT_FALSE(game.Find("Canvas/DialogUI")->activeSelf());
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_EQ(Utility::SaveLoad::Instance()->playerProfile.name, "");
    EXPECT_EQ(Section("s20_e01"), 0);

    // A new story starts from the beginning.
    game.Tap(960, 480, 3);
    ASSERT_EQ(State(), GameStates::Explore);
    game.Tap(528, 184, 5);
    game.Frames(90);
    EXPECT_EQ(Said(), "痛痛虫都被打败啦！我们来庆祝吧！");
}

// ---- each in solo mode

class SoloFinale : public Finale, public ::testing::WithParamInterface<const char*> {};

TEST_P(SoloFinale, TheSolverWinsFromTheMenuAndTheMenuComesBack) {
    StartFromMenu(GetParam());
    PlaySolution(GetParam());
    EXPECT_FALSE(RunnerProbe::LineHeld());
    game.Frames(TestClock::Seconds(3) + 5);
    EXPECT_EQ(Running(GetParam()), nullptr);
    EXPECT_EQ(State(), GameStates::MiniGameChoice);
    EXPECT_TRUE(game.Find("Canvas/MiniGameChoiceUI")->activeSelf());
    EXPECT_FALSE(game.Find("Canvas/MainUI")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Games, SoloFinale,
                         ::testing::Values("MiniGame17Narcosis", "MiniGame18ReportLive",
                                           "MiniGame19ReportBone", "MiniGame20Celebrate"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
