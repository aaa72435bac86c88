// Games 2 and 15, the medicine mixing, as shipped, played from the choice menu as a child
// plays them: the look at the medicine, the flavours pressed on their cards, the names the
// game gives the mix, the cup's counters (AddNum), and the end, once.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ShippedGamesPack.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/UIRect.h"
#include "minigames/AddNum.h"
#include "minigames/MiniGame02CalmMedicine.h"
#include "minigames/MiniGame15Drug.h"

namespace {

using ViewCtrl::MiniGames::AddNum;
using ViewCtrl::MiniGames::MiniGame02CalmMedicine;
using ViewCtrl::MiniGames::MiniGame15Drug;

constexpr int kIntroFrames = 245;  // a little past the four seconds of the intro
constexpr int kRemoval = 125;      // a little past the two seconds of removal

struct Medicine {
    MiniGameTest::SoloGame& g;

    bool Shown(const std::string& path) {
        Engine::SceneObject* o = g.Find(path);
        return o && o->activeInHierarchy();
    }
    void TapOn(const std::string& path, int settle = 2) {
        Engine::SceneObject* o = g.Find(path);
        ASSERT_NE(o, nullptr) << path;
        const Engine::Vec2 at = Engine::WidgetBoxOf(*o).Centre();
        g.world.Tap(at.x, at.y, settle);
    }
    std::string Count(const std::string& flavour) {
        return g.Find("Medicine/Mix/" + flavour + "/Count")->GetComponent<Engine::Text>()->text;
    }
};

// ---- game 15

struct DrugGame : ::testing::Test {
    MiniGameTest::SoloGame g{"MiniGame15Drug"};
    Medicine m{g};
    MiniGame15Drug* game = g.Get<MiniGame15Drug>();
};

TEST_F(DrugGame, TheIntroShowsTheMedicineAloneForMoreThanFourSecondsThenTheFlavours) {
    ASSERT_NE(game, nullptr);
    const std::string first = g.Hint();
    int switched = 0;
    for (int frame = 1; frame <= 300 && !switched; ++frame) {
        g.Frames(1);
        if (game->medicineState == "调味") switched = frame;
    }
    // Frame 240 brings the time to 4 s; the frame after the one that passes 4 s switches.
    EXPECT_GE(switched, 241);
    EXPECT_LE(switched, 242);
    EXPECT_NE(first, g.Hint());
    EXPECT_EQ(g.Hint(), "调个从没见过的味道吧，然后加上不同的药就可以啦！");
    EXPECT_FLOAT_EQ(game->timeCount, 0);
    g.Frames(1);
    EXPECT_TRUE(m.Shown("Medicine"));
    EXPECT_TRUE(m.Shown("Flavours"));
    EXPECT_TRUE(m.Shown("West"));
    EXPECT_TRUE(m.Shown("China"));
}

TEST_F(DrugGame, DuringTheIntroTheButtonsAreHiddenAndTheMedicineButtonsOnlyAskForPatience) {
    ASSERT_NE(game, nullptr);
    g.Frames(30);
    EXPECT_TRUE(m.Shown("Medicine"));
    EXPECT_FALSE(m.Shown("Flavours"));
    EXPECT_FALSE(m.Shown("West"));
    EXPECT_FALSE(m.Shown("China"));
    game->AddDrug();
    EXPECT_EQ(g.Hint(), "配好药就可以吃啦!");
    EXPECT_EQ(game->medicineState, "开始");
    EXPECT_EQ(g.Sounds(), 0);
}

// The name of a mix: the first-ranked flavour's list, at the second-ranked flavour's tag
// minus one; equal counts rank the higher tag first, and flavours never added count 0.
struct Naming {
    std::vector<std::string> pressed;
    const char* list;  // the name list of the first-ranked flavour ("" for a lone flavour)
    int entry;
};

const Naming kNamings[] = {
    {{"草莓"}, "", 0},                                // one flavour names itself
    {{"冰爽", "草莓"}, "flavorStrawberry", 0},        // equal counts: the higher tag first
    {{"甜橙", "甜橙"}, "flavorOrange", 5},            // 中药 second with count 0, highest tag
    {{"苹果", "维D", "维D", "冰爽"}, "flavorVD", 3},  // 苹果 beats 冰爽 at one each
    {{"中药", "冰爽"}, "flavorMedicine", 0},
    {{"冰爽", "冰爽", "冰爽", "苹果"}, "flavorICE", 3},
};

TEST_F(DrugGame, EachFlavourPressedNamesTheMixFromItsTwoDominantFlavours) {
    ASSERT_NE(game, nullptr);
    const std::vector<std::string> adjectives = game->adj;
    ASSERT_EQ(adjectives.size(), 6u);
    for (const auto* list : {&game->flavorICE, &game->flavorOrange, &game->flavorStrawberry,
                             &game->flavorApple, &game->flavorVD, &game->flavorMedicine})
        EXPECT_EQ(list->size(), 6u);
    g.Frames(kIntroFrames);
    for (const Naming& naming : kNamings) {
        SCOPED_TRACE(naming.list);
        game->flavorRemix.clear();
        for (const std::string& flavour : naming.pressed) m.TapOn("Flavours/" + flavour);
        ASSERT_EQ(game->flavorRemix, naming.pressed);
        const std::map<std::string, const std::vector<std::string>*> lists = {
            {"flavorICE", &game->flavorICE},
            {"flavorOrange", &game->flavorOrange},
            {"flavorStrawberry", &game->flavorStrawberry},
            {"flavorApple", &game->flavorApple},
            {"flavorVD", &game->flavorVD},
            {"flavorMedicine", &game->flavorMedicine}};
        const auto list = lists.find(naming.list);
        const std::string name =
            list == lists.end() ? naming.pressed.front() : list->second->at(naming.entry);
        bool oneOfThem = false;
        for (const std::string& a : adjectives) oneOfThem |= g.Hint() == a + name + "味";
        EXPECT_TRUE(oneOfThem) << g.Hint() << " is not an adjective + " << name << "味";
    }
    EXPECT_EQ(g.Played("点击"), 15);  // 正确 for every flavour
}

TEST_F(DrugGame, TheCupCountsEachFlavourAndTheWinComesOnceWithTheMedicine) {
    ASSERT_NE(game, nullptr);
    g.Frames(kIntroFrames);
    m.TapOn("West");
    EXPECT_EQ(g.Hint(), "你还没加任何东西哦！");
    EXPECT_EQ(game->medicineState, "调味");
    EXPECT_TRUE(g.Find("Medicine/Mix/甜橙/Cover")->activeSelf());  // the cup is empty
    m.TapOn("Flavours/甜橙");
    m.TapOn("Flavours/甜橙");
    m.TapOn("Flavours/维D");
    EXPECT_EQ(m.Count("甜橙"), "X2");
    EXPECT_EQ(m.Count("维D"), "X1");
    EXPECT_EQ(m.Count("草莓"), "");
    EXPECT_FALSE(g.Find("Medicine/Mix/甜橙/Cover")->activeSelf());  // the cup shows it
    EXPECT_TRUE(g.Find("Medicine/Mix/草莓/Cover")->activeSelf());
    EXPECT_EQ(game->GetE("甜橙"), 2);
    EXPECT_EQ(game->GetE("草莓"), 0);

    // Two presses of the medicine in one frame, and one more in the next: one end.
    g.world.Frame([&] {
        game->AddDrug();
        game->AddDrug();
    });
    m.TapOn("China");
    EXPECT_EQ(game->medicineState, "结束");
    EXPECT_EQ(g.Hint(), "这味道我真的不敢想象啦！");
    EXPECT_TRUE(g.win->activeSelf());
    EXPECT_EQ(g.Played("胜利"), 1);
    // A flavour after the win does nothing.
    m.TapOn("Flavours/草莓");
    EXPECT_EQ(game->GetE("草莓"), 0);
    EXPECT_EQ(g.Played("点击"), 3);
    g.Frames(kRemoval);
    EXPECT_EQ(g.world.Find("Canvas/MiniGameUI/MiniGame15Drug"), nullptr);
    EXPECT_EQ(g.Played("胜利"), 1);
}

// ---- game 2

struct CalmGame : ::testing::Test {
    MiniGameTest::SoloGame g{"MiniGame02CalmMedicine"};
    Medicine m{g};
    MiniGame02CalmMedicine* game = g.Get<MiniGame02CalmMedicine>();
};

TEST_F(CalmGame, TheHintSpellsTheMixLatestFirstAndTheWaterComesWithTheFirstFlavour) {
    ASSERT_NE(game, nullptr);
    g.Frames(10);
    EXPECT_EQ(g.Hint(), "这是睡眠药粉，我们要把它做成睡眠药剂。");
    EXPECT_TRUE(m.Shown("Medicine"));
    EXPECT_FALSE(m.Shown("Flavours"));
    EXPECT_FALSE(m.Shown("Water"));
    g.Frames(kIntroFrames);
    EXPECT_EQ(game->medicineState, "调味");
    EXPECT_EQ(g.Hint(), "调个你喜欢的味道吧，然后加水就可以啦！");
    EXPECT_TRUE(m.Shown("Flavours"));
    EXPECT_FALSE(m.Shown("Water"));
    m.TapOn("Flavours/草莓");
    EXPECT_EQ(g.Hint(), "草莓味");
    EXPECT_TRUE(m.Shown("Water"));
    m.TapOn("Flavours/苹果");
    m.TapOn("Flavours/冰爽");
    EXPECT_EQ(g.Hint(), "冰爽苹果草莓味");
    EXPECT_TRUE(g.hint->enabled());
    EXPECT_EQ(m.Count("苹果"), "X1");
    EXPECT_EQ(g.Played("点击"), 3);
}

TEST_F(CalmGame, TheWaterFinishesItOnceAndTheGameGoesTwoSecondsLater) {
    ASSERT_NE(game, nullptr);
    g.Frames(kIntroFrames);
    m.TapOn("Flavours/中药");
    // Quick double taps on the water: the first ends the game, the second does nothing.
    m.TapOn("Water", 0);
    m.TapOn("Water", 1);
    EXPECT_EQ(game->medicineState, "结束");
    EXPECT_EQ(g.Hint(), "睡眠药完成啦！");
    EXPECT_TRUE(g.win->activeSelf());
    EXPECT_EQ(g.Played("胜利"), 1);
    g.Frames(kRemoval);
    EXPECT_EQ(g.Played("胜利"), 1);
    EXPECT_EQ(g.world.Find("Canvas/MiniGameUI/MiniGame02CalmMedicine"), nullptr);
}

// ---- the counter

TEST(AddNumCounter, CountsPressesAndStartsAgainEachTimeItIsShown) {
    MiniGameTest::SoloGame g{"MiniGame02CalmMedicine"};
    g.Frames(kIntroFrames);
    Engine::SceneObject* count = g.Find("Medicine/Mix/维D/Count");
    ASSERT_NE(count, nullptr);
    auto* counter = count->GetComponent<AddNum>();
    ASSERT_NE(counter, nullptr);
    Medicine m{g};
    for (int i = 0; i < 3; ++i) m.TapOn("Flavours/维D");
    EXPECT_EQ(m.Count("维D"), "X3");
    count->SetActive(false);
    count->SetActive(true);
    EXPECT_EQ(counter->Count(), 0);
    EXPECT_EQ(m.Count("维D"), "X3");  // the text waits for the next press
    m.TapOn("Flavours/维D");
    EXPECT_EQ(m.Count("维D"), "X1");
}

}  // namespace
