// Games 2, 15, 16 and 14 won by their own solvers, the moves played through the pointer on
// the real game (GameMovePlayer): in solo mode from the choice menu, and in a small story
// of the test's own around the shipped games, where the win continues the dialog at the
// game's section: game 16 by the treatment it drew, game 14 by the to-do text. Each story
// goes on once: after the dialog has moved past the section, nothing brings it back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "../support/RunnerProbe.h"
#include "../support/TestWorld.h"
#include "MenuSlots.h"
#include "ShippedGamesPack.h"
#include "core/GameManager.h"
#include "engine/Clock.h"
#include "engine/Text.h"
#include "minigames/GameMovePlayer.h"
#include "minigames/MiniGame16Surgery.h"
#include "minigames/MiniGameBase.h"
#include "minigames/MiniGameSolver.h"
#include "model/EventData.h"

namespace {

using System::GameStates;
using ViewCtrl::MiniGames::GameMovePlayer;
using ViewCtrl::MiniGames::MiniGameBase;

constexpr float kFrame = 1.0f / 60;
constexpr int kLast = 60;  // the stories' last section

// A script whose section 0 starts game `number` (after setting the to-do `task`, if any)
// and whose sections `won` say their line and end the dialog at the last section.
std::string Story(const std::string& number, const std::string& task,
                  const std::map<int, std::string>& won) {
    std::string s = "@ 医生请小熊玩小游戏 " + number + "。\n>姓名_医生\n我们来玩一个小游戏吧。\n";
    if (!task.empty()) s += ">任务_开始_" + task + "\n";
    s += ">小游戏_" + number + "\n";
    for (int section = 1; section <= kLast; ++section) {
        s += "|>姓名_医生\n";
        const auto line = won.find(section);
        if (section == kLast)
            s += "好好休息哦。";
        else if (line != won.end())
            s += line->second + "\n>DH_" + std::to_string(kLast) + "_结束";
        else
            s += "再想一想哦。\n>DH_0_结束";
        s += "\n";
    }
    return s;
}

// The shipped games pack with a task panel and the test's stories: game 2 from s01_e02,
// game 15 from s01_e04, game 16 from s09_e01, and game 14 from s12_e03 (the pack's
// s11_e01, renamed), with `task` set before game 14.
std::unique_ptr<MiniGameTest::ShippedGamesVariant> CurePack(const std::string& task) {
    using Change = MiniGameTest::ShippedGamesVariant::Change;
    const std::string board =
        "\"objects\": [\n  { \"name\": \"TaskBoard\", \"components\": [ { \"type\": "
        "\"TaskUICtrl\", \"taskBox\": \"TaskText#Text\" } ],\n    \"children\": [ { \"name\": "
        "\"TaskText\", \"components\": [ { \"type\": \"Text\" } ] } ] },";
    return std::make_unique<MiniGameTest::ShippedGamesVariant>(
        std::map<std::string, std::string>{
            {"texts/s01_e02.txt", Story("02", "", {{7, "睡眠药做好啦，小熊要睡一会儿。"}})},
            {"texts/s01_e04.txt", Story("15", "", {{5, "新口味的药，小熊一口就喝完啦！"}})},
            {"texts/s09_e01.txt", Story("16", "",
                                        {{52, "手术做完啦，痛痛虫都被切掉了！"},
                                         {53, "放疗开始啦，小的痛痛虫也跑不掉！"}})},
            {"texts/s12_e03.txt",
             Story("14", task,
                   {{4, "试炼通过啦，准备决战吧！"}, {6, "最后的痛痛虫余党也被消灭啦！"}})}},
        std::vector<Change>{{"scene.json", "\"objects\": [", board},
                            {"scene.json", "s11_e01", "s12_e03"},
                            {"records/records.json", "s11_e01", "s12_e03"}});
}

struct Case {
    const char* name;
    const char* event;   // the event object on map s01 that starts it and takes the story on
    float x, y;          // where that event is on screen
    const char* task;    // the to-do set before game 14
    const char* method;  // the treatment game 16 is to draw ("" for the other games)
    std::optional<int> section;  // where the win takes the story; none: nowhere
    const char* line;            // the first line of that section
};

const Case kCases[] = {
    {"MiniGame02CalmMedicine", "s01_e02", 1338, 432, "", "", 7, "睡眠药做好啦，小熊要睡一会儿。"},
    {"MiniGame15Drug", "s01_e04", 528, 184, "", "", 5, "新口味的药，小熊一口就喝完啦！"},
    {"MiniGame16Surgery", "s09_e01", 1338, 151, "", "手术", 52, "手术做完啦，痛痛虫都被切掉了！"},
    {"MiniGame16Surgery", "s09_e01", 1338, 151, "", "放疗", 53, "放疗开始啦，小的痛痛虫也跑不掉！"},
    {"MiniGame14Therapy", "s12_e03", 960, 173, "去试炼房间进行决战前的试炼！", "", 4,
     "试炼通过啦，准备决战吧！"},
    {"MiniGame14Therapy", "s12_e03", 960, 173, "快去试炼小屋击败最后的痛痛虫余党吧", "", 6,
     "最后的痛痛虫余党也被消灭啦！"},
    {"MiniGame14Therapy", "s12_e03", 960, 173, "好好吃饭，早点睡觉", "", std::nullopt, ""},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name << " " << c.method << c.task;
}

struct CureGame : ::testing::TestWithParam<Case> {
    std::unique_ptr<MiniGameTest::ShippedGamesVariant> pack;
    std::unique_ptr<TestWorld> game;

    GameStates State() { return System::GameManager::Instance()->gameState; }
    Engine::SceneObject* Running() {
        return game->Find(std::string("Canvas/MiniGameUI/") + GetParam().name);
    }
    MiniGameBase* Component() {
        Engine::SceneObject* root = Running();
        return root ? root->GetComponentInChildren<MiniGameBase>() : nullptr;
    }
    std::string Said() {
        return game->Find("Canvas/DialogUI/对话内容")->GetComponent<Engine::Text>()->text;
    }
    int Won() {
        return static_cast<int>(
            std::count(game->Log().lines.begin(), game->Log().lines.end(), "胜利"));
    }
    // Solves the running game and plays the moves through the pointer, frame by frame.
    void PlaySolution() {
        MiniGameBase* running = Component();
        ASSERT_NE(running, nullptr);
        const auto moves = ViewCtrl::MiniGames::SolveMiniGame(*running);
        ASSERT_FALSE(moves.empty());
        GameMovePlayer player(running->Object(), moves);
        bool more = true;
        for (int frames = 0; more && frames < 3000; ++frames)
            game->Frame([&] { more = player.Feed(kFrame); });
        EXPECT_TRUE(player.Done());
        EXPECT_EQ(player.Problem(), "");
    }
    // The story started from the event until the game shows, with the first seed that
    // draws the case's treatment (any seed for the other games).
    void StartFromTheStory() {
        for (std::uint32_t seed = 1; seed < 40; ++seed) {
            game.reset();  // one world at a time
            Engine::Random::Seed(seed);
            game = std::make_unique<TestWorld>(pack->Dir());
            ASSERT_TRUE(game->Loaded());
            game->Frames(3);
            game->Tap(960, 480, 3);  // the main menu's "讲故事"
            ASSERT_EQ(State(), GameStates::Explore);
            game->Tap(GetParam().x, GetParam().y, 5);
            ASSERT_EQ(State(), GameStates::Dialog);
            for (int i = 0; i < 12 && !Running(); ++i) {
                game->Frames(70);
                if (!Running()) game->Tap(960, 700, 20);
            }
            ASSERT_NE(Running(), nullptr);
            const std::string method = GetParam().method;
            if (method.empty() ||
                Running()->GetComponent<ViewCtrl::MiniGames::MiniGame16Surgery>()->methodType ==
                    method)
                return;
        }
        FAIL() << "no seed draws " << GetParam().method;
    }
};

// Solo mode: the menu's game, with each treatment of game 16; the to-do text plays no part.
struct CureSolo : CureGame {};

TEST_P(CureSolo, TheSolverWinsAndTheMenuComesBack) {
    pack = CurePack(GetParam().task);
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        game.reset();  // one world at a time
        Engine::Random::Seed(seed);
        game = std::make_unique<TestWorld>(pack->Dir());
        ASSERT_TRUE(game->Loaded());
        game->Frames(3);
        game->Tap(960, 280, 3);  // the main menu's "小游戏"
        ASSERT_EQ(State(), GameStates::MiniGameChoice);
        MiniGameTest::TapGameSlot(*game, GetParam().name);
        ASSERT_NE(Running(), nullptr);
        const std::string method = GetParam().method;
        if (method.empty() ||
            Running()->GetComponent<ViewCtrl::MiniGames::MiniGame16Surgery>()->methodType == method)
            break;
    }
    if (*GetParam().method) {
        EXPECT_EQ(Running()->GetComponent<ViewCtrl::MiniGames::MiniGame16Surgery>()->methodType,
                  GetParam().method);
    }
    PlaySolution();
    game->Frames(2);
    EXPECT_FALSE(RunnerProbe::LineHeld());
    ASSERT_NE(Component(), nullptr);
    EXPECT_TRUE(Component()->HasEnded());
    EXPECT_TRUE(Running()->Find("WinSign")->activeSelf());
    game->Frames(125);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(State(), GameStates::MiniGameChoice);
}

const Case kSolo[] = {kCases[0], kCases[1], kCases[2], kCases[3], kCases[4]};

INSTANTIATE_TEST_SUITE_P(CureGames, CureSolo, ::testing::ValuesIn(kSolo),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

TEST_P(CureGame, InStoryModeTheWinGoesOnWithTheStoryOnceAtItsSection) {
    const Case& c = GetParam();
    pack = CurePack(c.task);
    ASSERT_NO_FATAL_FAILURE(StartFromTheStory());
    ASSERT_TRUE(RunnerProbe::LineHeld());
    if (*c.task) {
        EXPECT_EQ(game->Find("TaskBoard/TaskText")->GetComponent<Engine::Text>()->text, c.task);
    }

    PlaySolution();
    game->Frames(2);
    auto& saved = game->Pack().Find<Model::EventDataSo>(c.event)->eventSaveData;
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_EQ(Won(), 1 + (std::string(c.name) == "MiniGame16Surgery"));  // and the knife's
    if (!c.section) {
        // Neither of the game's to-do texts: the dialog is let go of, not continued.
        EXPECT_EQ(saved.eventIndex, 0);
        game->Frames(125);
        EXPECT_EQ(Running(), nullptr);
        return;
    }
    EXPECT_EQ(saved.eventIndex, *c.section);
    EXPECT_EQ(RunnerProbe::PlayedEvent(), game->Find(std::string("Maps/s01/") + c.event));
    // Through the removal delay the dialog only goes forward: nothing starts the section
    // again.
    int line = RunnerProbe::LineIndex();
    for (int frame = 0; frame < 125; ++frame) {
        game->Frames(1);
        EXPECT_GE(RunnerProbe::LineIndex(), line) << "frame " << frame;
        line = RunnerProbe::LineIndex();
        if (frame == 88) {
            EXPECT_EQ(Said(), c.line);
        }
    }
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(saved.eventIndex, *c.section);
    EXPECT_EQ(Won(), 1 + (std::string(c.name) == "MiniGame16Surgery"));
}

INSTANTIATE_TEST_SUITE_P(CureGames, CureGame, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

}  // namespace
