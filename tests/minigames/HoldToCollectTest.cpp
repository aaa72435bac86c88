// The two hold-to-collect games, blood (1) and bone marrow (11): the tool step, the
// hints of the hold and their thresholds, the fill marker, releases, and the win; each
// game as shipped, started from the choice menu of the mini-game test pack.

#include <gtest/gtest.h>

#include <string>

#include "ShippedGamesPack.h"
#include "minigames/MiniGame01Blood.h"
#include "minigames/MiniGame11Bone.h"

using ViewCtrl::MiniGames::HoldToCollectGame;
using ViewCtrl::MiniGames::MiniGame01Blood;
using ViewCtrl::MiniGames::MiniGame11Bone;

namespace {

constexpr const char* kEncourage = "小熊最勇敢啦！坚持！加油!";

// A hold-to-collect game with its close-up `detail` (holding the bottle marker) hidden.
template <class Game>
struct HoldGame {
    MiniGameTest::SoloGame world;
    Game* game = world.template Get<Game>();
    Engine::SceneObject* detail = nullptr;
    Engine::SceneObject* marker = nullptr;
    Engine::Vec3 start;  // where the marker starts: at the zero position
    float zero = 0;

    HoldGame(const std::string& name, const std::string& closeUp) : world(name) {
        EXPECT_NE(game, nullptr) << name;
        detail = world.Find(closeUp);
        marker = game->amountBottle.Get();
        EXPECT_FALSE(detail->activeSelf());
        EXPECT_EQ(marker->Parent()->Parent(), detail);
        start = marker->localPosition;
        zero = game->amount0Pos;
        EXPECT_FLOAT_EQ(start.y, zero);
    }
    // Where the marker stands for `amount` drawn.
    float Height(float amount) const { return zero + amount * 400; }
    // Frames of holding until the drawn fraction reaches `amount`; the count of frames.
    int HoldUntil(float amount, int limit = 2000) {
        int frames = 0;
        while (game->bloodAmount < amount && frames < limit) {
            world.Frames(1);
            ++frames;
        }
        return frames;
    }
};

struct MiniGame01Test : ::testing::Test {
    HoldGame<MiniGame01Blood> g{"MiniGame01Blood", "FingerDetail"};
    MiniGame01Blood* game = g.game;
    MiniGameTest::SoloGame& world = g.world;
};

TEST_F(MiniGame01Test, ProgressHintsChangeAtThreeTenthsHalfAndEightTenths) {
    struct Case {
        float amount;
        const char* hint;
    };
    const Case cases[] = {
        {0.0f, "别怕,很快就好！"},
        {0.299f, "别怕,很快就好！"},
        {0.3f, "勇敢的小熊！"},
        {0.499f, "勇敢的小熊！"},
        {0.5f, "坚持一下，已经过了一半啦！"},
        {0.799f, "坚持一下，已经过了一半啦！"},
        {0.8f, "马上就好了！"},
        {0.999f, "马上就好了！"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HoldToCollectGame::ProgressHint(c.amount), c.hint) << c.amount;
}

TEST_F(MiniGame01Test, MarkerRisesFourHundredFromItsZeroPosition) {
    struct Case {
        float zero, amount, height;
    };
    for (Case c : {Case{-565, 0, -565},
                   {-565, 0.25f, -465},
                   {-565, 0.5f, -365},
                   {-565, 1, -165},
                   {-500, 1, -100}})
        EXPECT_FLOAT_EQ(HoldToCollectGame::MarkerHeight(c.zero, c.amount), c.height);
    // The 100 % field is not what the fill reads.
    game->amount100Pos = 999;
    game->bloodAmount = 0.95f;
    game->StartCollectBlood();
    g.HoldUntil(1);
    EXPECT_FLOAT_EQ(g.marker->localPosition.y, g.Height(1));
}

TEST_F(MiniGame01Test, WrongToolsSayWhyAndOnlyTheTubeOpensTheFinger) {
    struct Case {
        const char* tool;
        const char* hint;
    };
    for (Case c : {Case{"锤子", "哎呀，手要被砸肿啦，不能用这个。"},
                   Case{"镊子", "小熊不需要拔毛啦，不是这个。"},
                   Case{"消防栓", "医院没有着火啦，不是这个。"}}) {
        world.log.Clear();
        game->ChooseTool(c.tool);
        EXPECT_EQ(world.Played("错误"), 1) << c.tool;
        EXPECT_NE(world.Hint(), c.hint) << "typed in, not set at once";
        world.Frames(60);
        EXPECT_EQ(world.Hint(), c.hint);
        EXPECT_FALSE(g.detail->activeSelf());
    }
    world.log.Clear();
    game->ChooseTool("书包");  // no such tool: the hint is emptied and nothing plays
    EXPECT_EQ(world.Hint(), "");
    EXPECT_EQ(world.Sounds(), 0);

    game->ChooseTool("采血管");  // after wrong ones, the tube still works
    EXPECT_EQ(world.Played("点击"), 1);
    EXPECT_TRUE(g.detail->activeSelf());
    world.Frames(60);
    EXPECT_EQ(world.Hint(), "谢谢，开始长按采血吧！");
}

TEST_F(MiniGame01Test, ThreeSecondsOfHoldingReachBraveBearInTheFrameTheFractionReachesIt) {
    game->ChooseTool("采血管");
    world.Frames(60);
    game->StartCollectBlood();
    int reached = 0;
    for (int frame = 1; frame <= 200; ++frame) {
        world.Frames(1);
        const bool brave = game->bloodAmount >= 0.3f;
        EXPECT_EQ(world.Hint(), brave ? "勇敢的小熊！" : "别怕,很快就好！") << "frame " << frame;
        EXPECT_FLOAT_EQ(g.marker->localPosition.y, g.Height(game->bloodAmount));
        if (brave && !reached) reached = frame;
    }
    EXPECT_NEAR(reached, 180, 1);                           // three seconds at 1/60 s
    EXPECT_FLOAT_EQ(g.marker->localPosition.x, g.start.x);  // only the height moves
    EXPECT_FLOAT_EQ(g.marker->localPosition.z, g.start.z);
}

TEST_F(MiniGame01Test, HoldReleaseAndHoldAgainWinsOnceAndIsRemovedAfterTwoSeconds) {
    game->ChooseTool("采血管");
    game->StartCollectBlood();
    world.Frames(360);  // six seconds
    game->Encourage();
    const float kept = game->bloodAmount;
    EXPECT_NEAR(kept, 0.6f, 0.01f);
    world.Frames(6);  // the cheer types in over a tenth of a second
    EXPECT_EQ(world.Hint(), kEncourage);
    world.Frames(120);  // resting keeps the fraction
    EXPECT_EQ(game->bloodAmount, kept);
    EXPECT_EQ(world.Hint(), kEncourage);

    world.log.Clear();
    game->StartCollectBlood();
    g.HoldUntil(1);
    EXPECT_NEAR(game->bloodAmount, 1, 1e-6);
    EXPECT_EQ(world.Hint(), "采血成功啦！你真棒！");
    EXPECT_EQ(world.Played("胜利"), 1);
    EXPECT_FALSE(game->isCollecting);
    EXPECT_TRUE(world.win->activeSelf());  // shown by the leave
    EXPECT_FLOAT_EQ(g.marker->localPosition.y, g.Height(1));

    // After the win presses, releases and frames change nothing.
    game->Encourage();
    game->StartCollectBlood();
    game->ChooseTool("锤子");
    world.Frames(30);
    EXPECT_FALSE(game->isCollecting);
    EXPECT_EQ(world.Hint(), "采血成功啦！你真棒！");
    EXPECT_EQ(world.Played("胜利"), 1);
    EXPECT_EQ(world.Played("错误"), 0);

    Engine::ObjectRef gameObject = game->Object();
    world.Frames(80);  // 1.8 s after the win in all
    EXPECT_TRUE(gameObject);
    world.Frames(15);
    EXPECT_FALSE(gameObject);
}

struct MiniGame11Test : ::testing::Test {
    HoldGame<MiniGame11Bone> g{"MiniGame11Bone", "WaistDetail"};
    MiniGame11Bone* game = g.game;
    MiniGameTest::SoloGame& world = g.world;
};

TEST_F(MiniGame11Test, TheOneToolOpensTheWaistAndTenSecondsOfHoldingWin) {
    game->ChooseTool();
    EXPECT_TRUE(g.detail->activeSelf());
    EXPECT_EQ(world.Played("点击"), 1);
    world.Frames(60);
    EXPECT_EQ(world.Hint(), "谢谢，开始长按采集骨髓吧！");

    game->StartCollectBone();
    g.HoldUntil(0.5f);
    EXPECT_EQ(world.Hint(), "坚持一下，已经过了一半啦！");
    game->Encourage();
    world.Frames(6);
    EXPECT_EQ(world.Hint(), kEncourage);
    game->StartCollectBone();
    g.HoldUntil(0.8f);
    EXPECT_EQ(world.Hint(), "马上就好了！");
    int frames = g.HoldUntil(1);
    EXPECT_NEAR(frames, 120, 1);
    EXPECT_EQ(world.Hint(), "采骨髓成功啦！你真棒！");
    EXPECT_EQ(world.Played("胜利"), 1);
    EXPECT_TRUE(world.win->activeSelf());
    EXPECT_FLOAT_EQ(g.marker->localPosition.y, g.Height(1));
    game->Encourage();
    EXPECT_EQ(world.Hint(), "采骨髓成功啦！你真棒！");
}

}  // namespace
