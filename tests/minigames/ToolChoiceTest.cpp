// The two tool-choice games, as shipped: the ultrasound gel (3) and the metal objects (10),
// each started from the choice menu of the mini-game test pack.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedGamesPack.h"
#include "minigames/MiniGame03Fluid.h"
#include "minigames/MiniGame10DeMetal.h"

using ViewCtrl::MiniGames::MiniGame03Fluid;
using ViewCtrl::MiniGames::MiniGame10DeMetal;

namespace {

struct MiniGame03Test : ::testing::Test {
    MiniGameTest::SoloGame world{"MiniGame03Fluid"};
    MiniGame03Fluid* game = world.Get<MiniGame03Fluid>();
    Engine::SceneObject* gel = world.Find("FluidDetail");

    void SetUp() override {
        ASSERT_NE(game, nullptr);
        ASSERT_FALSE(gel->activeSelf());
    }
};

TEST_F(MiniGame03Test, EachActivationTypesTheQuestion) {
    const std::string question = "我们来选择让超声效果更清晰的药剂吧！";
    EXPECT_NE(world.Hint(), question);
    world.Frames(60);
    EXPECT_EQ(world.Hint(), question);
    world.hint->text = "";
    game->Object()->SetActive(false);
    game->Object()->SetActive(true);
    world.Frames(60);
    EXPECT_EQ(world.Hint(), question);
}

TEST_F(MiniGame03Test, WrongToolsSayWhatTheyAreAndUnknownNamesDoNothing) {
    struct Case {
        const char* tool;
        const char* hint;
    };
    for (Case c : {Case{"睡眠药", "这个是睡眠药，是给小熊吃的。"},
                   Case{"水", "冰淇淋滑滑的，但是不能让画面更清晰哦！"},
                   Case{"颜料", "这个是颜料啦，等休息的时候玩吧！"}}) {
        world.log.Clear();
        game->ChooseTool(c.tool);
        EXPECT_EQ(world.Played("错误"), 1) << c.tool;
        world.Frames(60);
        EXPECT_EQ(world.Hint(), c.hint);
        EXPECT_FALSE(gel->activeSelf());
        EXPECT_FALSE(world.win->activeSelf());
    }
    world.log.Clear();
    game->ChooseTool("耦合");  // a part of the right name is not the right name
    EXPECT_EQ(world.Hint(), "");
    EXPECT_EQ(world.Sounds(), 0);
    world.Frames(60);
    EXPECT_EQ(world.Hint(), "");  // the question typed at the start does not come back
}

TEST_F(MiniGame03Test, TheGelWinsAtOnceAndOnlyOnce) {
    world.Frames(10);  // while the question is still typing
    game->ChooseTool("耦合剂");
    EXPECT_EQ(world.Played("胜利"), 1);
    EXPECT_TRUE(gel->activeSelf());
    EXPECT_TRUE(world.win->activeSelf());
    world.Frames(60);
    EXPECT_EQ(world.Hint(), "就是这个，给小熊涂上吧！");

    game->ChooseTool("耦合剂");
    game->ChooseTool("睡眠药");
    game->GameLeave();
    EXPECT_EQ(world.Played("胜利"), 1);
    EXPECT_EQ(world.Played("错误"), 0);
    EXPECT_EQ(world.Hint(), "就是这个，给小熊涂上吧！");

    Engine::ObjectRef gameObject = game->Object();
    world.Frames(70);
    EXPECT_FALSE(gameObject);  // two seconds after the win
}

struct MiniGame10Test : ::testing::Test {
    MiniGameTest::SoloGame world{"MiniGame10DeMetal"};
    MiniGame10DeMetal* game = world.Get<MiniGame10DeMetal>();
    std::vector<Engine::SceneObject*> items;  // the metal objects on the bear

    void SetUp() override {
        ASSERT_NE(game, nullptr);
        for (const Engine::ObjectRef& item : game->allItems) items.push_back(item.Get());
        ASSERT_EQ(items.size(), 5u);
    }
};

TEST_F(MiniGame10Test, EachMetalObjectIsPraisedAtOnceWithTheRightSound) {
    struct Case {
        const char* tool;
        const char* hint;
    };
    for (Case c :
         {Case{"手表", "赞！手表的指针和搭扣都是金属的哦！"},
          Case{"皮带", "赞！皮带的搭扣是金属的哦！"}, Case{"眼镜", "赞！眼睛的镜框是金属的哦！"},
          Case{"鞋子", "赞！鞋子的鞋带扣是金属的哦！"}, Case{"钥匙", "赞！钥匙整个都是金属的哦！"},
          Case{"帽子", ""}}) {
        world.log.Clear();
        game->ChooseTool(c.tool);
        EXPECT_EQ(world.Hint(), c.hint) << c.tool;  // set at once, not typed
        EXPECT_EQ(world.Played("点击"), 1) << c.tool;
        EXPECT_EQ(world.Sounds(), 1) << c.tool;
    }
}

TEST_F(MiniGame10Test, WinsInTheFirstFrameWithEveryObjectGoneAndOnlyOnce) {
    world.Frames(2);
    for (int i : {0, 2, 3, 1}) items[i]->SetActive(false);
    world.Frames(2);
    EXPECT_FALSE(world.win->activeSelf());
    items[4]->SetActive(false);
    world.Frames(1);
    EXPECT_TRUE(world.win->activeSelf());
    EXPECT_EQ(world.Hint(), "好棒啊！把所有的金属物品都去掉啦！");
    EXPECT_EQ(world.Played("胜利"), 1);  // played by the leave

    // Hiding the sign again during the removal delay does not win a second time.
    world.win->SetActive(false);
    world.Frames(30);
    EXPECT_EQ(world.Played("胜利"), 1);
    game->ChooseTool("手表");
    EXPECT_EQ(world.Hint(), "好棒啊！把所有的金属物品都去掉啦！");
}

TEST_F(MiniGame10Test, NoMetalObjectsWinsInTheFirstFrame) {
    game->allItems.clear();  // a copy with nothing to take off
    EXPECT_TRUE(MiniGame10DeMetal::AllRemoved({}));
    world.Frames(1);
    EXPECT_TRUE(world.win->activeSelf());
    EXPECT_EQ(world.Played("胜利"), 1);
}

}  // namespace
