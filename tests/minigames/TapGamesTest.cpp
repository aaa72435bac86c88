// The tap games, as shipped: the infusion in five steps (13), the contrast agent (5) and
// the three one-action games on the bear (6, 8, 9). Each is started from the choice menu
// of the mini-game test pack and played by taps on its pictures; the story-mode returns
// are played from the pack's story events.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/RunnerProbe.h"
#include "MenuSlots.h"
#include "ShippedGamesPack.h"
#include "core/GameManager.h"
#include "engine/Text.h"
#include "engine/UIRect.h"
#include "minigames/MiniGame05Shadow.h"
#include "minigames/MiniGame06Wear.h"
#include "minigames/MiniGame08Sweet.h"
#include "minigames/MiniGame09EarPhone.h"
#include "minigames/MiniGame13Infusion.h"
#include "minigames/MiniGameSolver.h"
#include "model/EventData.h"

using ViewCtrl::MiniGames::MiniGame05Shadow;
using ViewCtrl::MiniGames::MiniGame06Wear;
using ViewCtrl::MiniGames::MiniGame08Sweet;
using ViewCtrl::MiniGames::MiniGame09EarPhone;
using ViewCtrl::MiniGames::MiniGame13Infusion;
using ViewCtrl::MiniGames::MiniGameBase;
using ViewCtrl::MiniGames::OneActionGame;

namespace {

constexpr int kRemoval = 125;  // frames a little past the two seconds of removal

// One shipped game in solo mode, tapped as a child taps it.
struct TapGame {
    explicit TapGame(const std::string& name) : solo(name) {}
    // A tap on the centre of the object `path` of the game, then `settle` frames.
    void TapOn(const std::string& path, int settle = 2) {
        Engine::SceneObject* o = solo.Find(path);
        ASSERT_NE(o, nullptr) << path;
        solo.world.Tap(Engine::WidgetBoxOf(*o).Centre(), settle);
    }
    bool Shown(const std::string& path) {
        Engine::SceneObject* o = solo.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }
    MiniGameTest::SoloGame solo;
};

// ---- game 13, the infusion

struct MiniGame13Test : ::testing::Test {
    TapGame g{"MiniGame13Infusion"};
    MiniGame13Infusion* game = g.solo.Get<MiniGame13Infusion>();
    void SetUp() override { ASSERT_NE(game, nullptr); }
};

TEST_F(MiniGame13Test, EachToolOutOfTurnSaysWhyAndTheProcedureStaysAtTheStart) {
    struct Case {
        const char* tool;  // the tray object, and the step it passes
        const char* hint;
    };
    for (Case c :
         {Case{"Paste", "固定胶布现在还用不到哦！"}, Case{"Cotton", "这是酒精棉球，不能直接用手拿"},
          Case{"Needle", "放置注射针之前要做好准备工作哦！"}}) {
        g.solo.log.Clear();
        g.TapOn(std::string("Tray/") + c.tool);
        EXPECT_EQ(g.solo.Hint(), c.hint) << c.tool;  // set at once
        EXPECT_EQ(g.solo.Played("错误"), 1) << c.tool;
        EXPECT_EQ(g.solo.Sounds(), 1) << c.tool;
        EXPECT_EQ(game->infusionState, "Start") << c.tool;
        EXPECT_TRUE(g.Shown("Tray/Needle"));
        EXPECT_FALSE(g.Shown("Arm/BearNeedle"));
        EXPECT_FALSE(g.Shown("Arm/Clean"));
    }
    // A name of no step does nothing at all.
    g.solo.log.Clear();
    game->InfusionSteps("Tweezers");
    EXPECT_EQ(g.solo.Hint(), "放置注射针之前要做好准备工作哦！");
    EXPECT_EQ(g.solo.Sounds(), 0);
    EXPECT_EQ(game->infusionState, "Start");
}

TEST_F(MiniGame13Test, TheFiveStepsInOrderMoveTheToolsOntoTheArmAndWinOnce) {
    struct Step {
        const char* tap;
        const char* hint;
        const char* state;
        bool tweezersOnTray, wipeTarget, needleOnTray, needleOnArm, tapeOnArm;
    };
    const Step steps[] = {
        {"Tray/Nipper", "拿点酒精棉球给小熊消毒吧！", "Nipper", false, false, true, false, false},
        {"Tray/Cotton", "给小熊擦擦消毒吧", "Cotton", false, true, true, false, false},
        {"Arm/Clean", "可以放置注射针啦", "Clean", false, false, true, false, false},
        {"Tray/Needle", "固定一下注射针吧", "Needle", false, false, false, true, false},
        {"Tray/Paste", "成功啦！", "Win", false, false, false, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap);
        EXPECT_FALSE(g.Shown("WinSign"));
        g.TapOn(s.tap);
        EXPECT_EQ(g.solo.Hint(), s.hint);
        EXPECT_EQ(game->infusionState, s.state);
        EXPECT_EQ(g.Shown("Tray/Nipper"), s.tweezersOnTray);
        EXPECT_EQ(g.Shown("Arm/Clean"), s.wipeTarget);
        EXPECT_EQ(g.Shown("Tray/Needle"), s.needleOnTray);
        EXPECT_EQ(g.Shown("Arm/BearNeedle"), s.needleOnArm);
        EXPECT_EQ(g.Shown("Arm/BearPaste"), s.tapeOnArm);
        EXPECT_TRUE(g.Shown("Tray/Cotton"));  // the cotton is never taken away
    }
    EXPECT_FALSE(g.Shown("Tray/Paste"));
    EXPECT_TRUE(g.Shown("WinSign"));
    EXPECT_EQ(g.solo.Played("点击"), 5);
    EXPECT_EQ(g.solo.Played("胜利"), 1);
    EXPECT_EQ(g.solo.Played("错误"), 0);

    // Taps during the removal delay, two in one frame among them: nothing answers.
    g.TapOn("Tray/Nipper");
    g.TapOn("Tray/Cotton");
    g.solo.world.Frame([&] {
        game->InfusionSteps("Paste");
        game->InfusionSteps("Needle");
    });
    EXPECT_EQ(g.solo.Hint(), "成功啦！");
    EXPECT_EQ(g.solo.Sounds(), 6);
    EXPECT_EQ(game->infusionState, "Win");
    Engine::ObjectRef root = game->Object();
    g.solo.Frames(kRemoval);
    EXPECT_FALSE(root);
    EXPECT_EQ(g.solo.Played("胜利"), 1);
}

TEST_F(MiniGame13Test, AToolOutOfTurnHalfwayLeavesTheProcedureWhereItWas) {
    g.TapOn("Tray/Nipper");
    g.TapOn("Tray/Cotton");
    ASSERT_EQ(game->infusionState, "Cotton");
    // The cotton again, without the tweezers now: not so; the place to wipe stays.
    g.TapOn("Tray/Cotton");
    EXPECT_EQ(g.solo.Hint(), "这是酒精棉球，不能直接用手拿");
    EXPECT_FALSE(g.Shown("Tray/Nipper"));
    EXPECT_TRUE(g.Shown("Arm/Clean"));
    // The needle before the wiping: still on the tray, not on the arm.
    g.TapOn("Tray/Needle");
    EXPECT_EQ(g.solo.Hint(), "放置注射针之前要做好准备工作哦！");
    EXPECT_TRUE(g.Shown("Tray/Needle"));
    EXPECT_FALSE(g.Shown("Arm/BearNeedle"));
    EXPECT_TRUE(g.Shown("Arm/Clean"));
    EXPECT_EQ(game->infusionState, "Cotton");
    EXPECT_EQ(g.solo.Played("错误"), 2);
    // The solver goes on from here.
    const auto moves = ViewCtrl::MiniGames::SolveMiniGame(*game);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].target, "Arm/Clean");
    EXPECT_EQ(moves[2].target, "Tray/Paste");
}

// ---- story mode: the infusion of the nurse's s12_e01, found by name

TEST(MiniGame13Story, TheWinContinuesTheNursesDialogAtSectionThirteenOnceOnly) {
    TestWorld game{MiniGameTest::ShippedGamesPack()};
    ASSERT_TRUE(game.Loaded());
    game.Frames(3);
    game.Tap(960, 480, 3);  // the main menu's "讲故事"
    game.Tap(139, 799, 5);  // the nurse of s12_e01
    auto running = [&] { return game.Find("Canvas/MiniGameUI/MiniGame13Infusion"); };
    for (int i = 0; i < 12 && !running(); ++i) {
        game.Frames(70);
        if (!running()) game.Tap(960, 700, 20);
    }
    ASSERT_NE(running(), nullptr);
    auto* infusion = running()->GetComponent<MiniGame13Infusion>();
    EXPECT_FALSE(running()->Find("Back")->activeSelf());  // the dialog's 首页 is the way out
    auto& nurse = game.Pack().Find<Model::EventDataSo>("s12_e01")->eventSaveData;
    for (const char* step : {"Nipper", "Cotton", "Clean", "Needle"}) infusion->InfusionSteps(step);
    EXPECT_TRUE(RunnerProbe::LineHeld());
    EXPECT_EQ(nurse.eventIndex, 0);

    game.Log().Clear();
    game.Frame([&] {  // the tape twice in one frame
        infusion->InfusionSteps("Paste");
        infusion->InfusionSteps("Paste");
    });
    EXPECT_EQ(nurse.eventIndex, 13);
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_EQ(RunnerProbe::PlayedEvent(), game.Find("Maps/s01/s12_e01"));
    game.Frames(90);
    EXPECT_EQ(game.Find("Canvas/DialogUI/对话内容")->GetComponent<Engine::Text>()->text,
              "输好液啦，小熊真勇敢！");
    // The child reads on under the win sign: the section ends and moves the nurse on.
    game.Tap(960, 700, 20);
    ASSERT_EQ(nurse.eventIndex, 14);
    // During the removal delay nothing takes the story back to section 13.
    infusion->InfusionSteps("Paste");
    infusion->GameLeave();
    game.Frames(5);
    EXPECT_EQ(nurse.eventIndex, 14);
    game.Frames(kRemoval);
    EXPECT_EQ(running(), nullptr);
    EXPECT_EQ(nurse.eventIndex, 14);
    const auto& lines = game.Log().lines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "胜利"), 1);
}

// ---- game 5, the contrast agent

struct MiniGame05Test : ::testing::Test {
    TapGame g{"MiniGame05Shadow"};
    MiniGame05Shadow* game = g.solo.Get<MiniGame05Shadow>();
    void SetUp() override {
        ASSERT_NE(game, nullptr);
        ASSERT_FALSE(g.Shown("Sun"));
        ASSERT_FALSE(g.Shown("TestTube/Light"));
        ASSERT_FALSE(g.Shown("TestTube/Agent"));
    }
};

TEST_F(MiniGame05Test, WaterBeforeTheSunlightIsInTheTubeOnlyRemindsThenTheAgentIsMade) {
    g.TapOn("Water");
    EXPECT_EQ(g.solo.Hint(), "要先找到阳光哦！");
    EXPECT_EQ(g.solo.Played("错误"), 1);
    // Sunlight from the nurse is not yet sunlight in the tube.
    g.TapOn("Nurse");
    EXPECT_EQ(g.solo.Hint(), "萤火虫护士给了你一份阳光！");
    EXPECT_TRUE(g.Shown("Sun"));
    g.TapOn("Water");
    EXPECT_EQ(g.solo.Hint(), "要先找到阳光哦！");
    EXPECT_FALSE(g.Shown("WinSign"));
    g.TapOn("TestTube");
    EXPECT_EQ(g.solo.Hint(), "阳光被放进了试管中啦！");
    EXPECT_TRUE(g.Shown("TestTube/Light"));
    EXPECT_EQ(g.solo.Played("点击"), 2);
    EXPECT_EQ(g.solo.Played("错误"), 2);

    g.TapOn("Water");
    EXPECT_EQ(g.solo.Hint(), "造影剂制造成功啦！");
    EXPECT_FALSE(g.Shown("TestTube/Light"));
    EXPECT_TRUE(g.Shown("TestTube/Agent"));
    EXPECT_TRUE(g.Shown("WinSign"));
    EXPECT_EQ(g.solo.Played("胜利"), 1);  // the leave's; the water itself plays nothing
    EXPECT_EQ(g.solo.Sounds(), 5);
}

TEST_F(MiniGame05Test, TheTubeNeedsNoNurseFirstAndNothingAnswersAfterTheWin) {
    g.TapOn("TestTube");
    EXPECT_TRUE(g.Shown("TestTube/Light"));
    EXPECT_FALSE(g.Shown("Sun"));
    g.solo.world.Frame([&] {  // two taps on the water in one frame
        game->AddWater();
        game->AddWater();
    });
    EXPECT_TRUE(g.Shown("WinSign"));
    EXPECT_EQ(g.solo.Played("胜利"), 1);
    for (const char* path : {"Nurse", "TestTube", "Water"}) g.TapOn(path);
    EXPECT_EQ(g.solo.Hint(), "造影剂制造成功啦！");
    EXPECT_FALSE(g.Shown("Sun"));
    EXPECT_FALSE(g.Shown("TestTube/Light"));
    EXPECT_EQ(g.solo.Sounds(), 2);
    Engine::ObjectRef root = game->Object();
    g.solo.Frames(kRemoval);
    EXPECT_FALSE(root);
}

// ---- games 6, 8 and 9, one right action on the bear

struct OneAction {
    const char* game;
    const char* bear;     // what a tap on the bear hits
    const char* comment;  // and what it says
    const char* commentSound;
    const char* action;  // the right thing to tap
    const char* praise;
    std::vector<const char*> hidden, shown;  // by the win
    void (*act)(OneActionGame&);             // the action, called as its button calls it
};

void PrintTo(const OneAction& a, std::ostream* out) {
    *out << a.game;
}

const OneAction kOneAction[] = {
    {"MiniGame06Wear",
     "Bear",
     "小熊觉得好痒。",
     "点击",
     "Rack/Cloth",
     "小熊穿上防护服啦！",
     {"Rack/Cloth"},
     {"Bear/Cloth"},
     [](OneActionGame& g) { static_cast<MiniGame06Wear&>(g).PutOnCloth(); }},
    {"MiniGame08Sweet",
     "Bear",
     "小熊觉得好渴。",
     "错误",
     "SweetWater",
     "喝了甜甜水，小熊觉得好开心啊！",
     {"SweetWater", "Bear"},
     {"HappyBear"},
     [](OneActionGame& g) { static_cast<MiniGame08Sweet&>(g).DrinkSweet(); }},
    {"MiniGame09EarPhone",
     "Bear",
     "太吵啦太吵啦，小熊受不了啦!",
     "错误",
     "EarPhone",
     "小熊戴上耳罩啦，一下子就舒服了。",
     {"EarPhone", "Bear"},
     {"HappyBear", "HappyBear/EarPhone"},
     [](OneActionGame& g) { static_cast<MiniGame09EarPhone&>(g).PutOnEarPhone(); }},
};

struct OneActionTest : ::testing::TestWithParam<OneAction> {
    TapGame g{GetParam().game};
    OneActionGame* game = g.solo.Get<OneActionGame>();
    void SetUp() override {
        ASSERT_NE(game, nullptr);
        for (const char* path : GetParam().shown) ASSERT_FALSE(g.Shown(path)) << path;
    }
};

TEST_P(OneActionTest, TheBearOnlyCommentsAndTheRightActionWinsOnce) {
    const OneAction& a = GetParam();
    for (int i = 0; i < 2; ++i) {
        g.TapOn(a.bear);
        EXPECT_EQ(g.solo.Hint(), a.comment);
        EXPECT_FALSE(g.Shown("WinSign"));
    }
    EXPECT_EQ(g.solo.Played(a.commentSound), 2);
    EXPECT_EQ(g.solo.Sounds(), 2);

    g.solo.log.Clear();
    g.TapOn(a.action);
    EXPECT_EQ(g.solo.Hint(), a.praise);
    for (const char* path : a.hidden) EXPECT_FALSE(g.Shown(path)) << path;
    for (const char* path : a.shown) EXPECT_TRUE(g.Shown(path)) << path;
    EXPECT_TRUE(g.Shown("WinSign"));
    // 正确, then the leave's 成功 over it.
    EXPECT_EQ(g.solo.log.lines, (std::vector<std::string>{"点击", "胜利"}));
}

TEST_P(OneActionTest, TapsDuringTheRemovalDelayAndTwoInOneFrameEndItOnlyOnce) {
    const OneAction& a = GetParam();
    g.solo.world.Frame([&] {  // the bear and the action in one frame, the action twice
        game->TouchBear();
        a.act(*game);
        a.act(*game);
        game->TouchBear();
    });
    EXPECT_EQ(g.solo.Hint(), a.praise);
    EXPECT_EQ(g.solo.Played("胜利"), 1);
    for (int i = 0; i < 3; ++i) {
        g.TapOn(a.action);
        g.TapOn(a.bear);
    }
    EXPECT_EQ(g.solo.Hint(), a.praise);
    EXPECT_EQ(g.solo.Played("胜利"), 1);
    EXPECT_EQ(g.solo.Played(a.commentSound), a.commentSound == std::string("点击") ? 2 : 1);
    Engine::ObjectRef root = game->Object();
    g.solo.Frames(kRemoval);
    EXPECT_FALSE(root);
    EXPECT_EQ(System::GameManager::Instance()->gameState, System::GameStates::MiniGameChoice);
}

INSTANTIATE_TEST_SUITE_P(ShippedGames, OneActionTest, ::testing::ValuesIn(kOneAction),
                         [](const ::testing::TestParamInfo<OneAction>& info) {
                             return std::string(info.param.game);
                         });

}  // namespace
