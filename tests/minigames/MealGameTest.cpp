// Game 23, the meal, as shipped in content/: started from the choice menu of the mini-game
// test pack, its diet rules checked through the game's own operations (what the template's
// buttons call) with the plan of each case; the going-on press, the back buttons' resets,
// the solver with each plan, and an incomplete template that must not hold the story.

#include <algorithm>
#include <string>
#include <vector>

#include "../support/TestWorld.h"
#include "MenuSlots.h"
#include "ShippedGamesPack.h"
#include "core/GameManager.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "minigames/GameMovePlayer.h"
#include "minigames/MiniGame23_5Meal.h"
#include "minigames/MiniGameSolver.h"

namespace {

using System::GameStates;
using ViewCtrl::MiniGames::JudgeDish;
using ViewCtrl::MiniGames::MealType;
using ViewCtrl::MiniGames::MiniGame23_5Meal;

// Drives a live copy of the meal game through its five panels, mostly by calling the component's
// operations and then reading the hint, the shown panel, the stored choices and the sound log. The
// fixture opens the game afresh for each test. The table tests run their rows on that one copy, so
// they put it back or overwrite its state between rows. ReachPanel replays the earlier steps for
// tests that begin at a later panel. Moving on needs a step's Done call to show the sign and then
// a real pointer press. Sounds pile up in the log, so tests clear it before what they count.
constexpr float kFrame = 1.0f / 60;
constexpr auto P0 = MealType::营养补充推荐餐;
constexpr auto P1 = MealType::高蛋白饮食套餐;
constexpr auto P2 = MealType::低脂治疗餐;

// `meal` is a raw pointer into the scene and dangles once the game has removed itself. After a
// game may have ended, ask Root() first and fetch the component again.
struct MealGame : ::testing::Test {
    TestWorld game{MiniGameTest::ShippedGamesPack()};
    MiniGame23_5Meal* meal = nullptr;

    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // `meal` without a null check.
        ASSERT_TRUE(game.Loaded());
        game.Frames(3);
        game.Tap(960, 280, 3);  // the main menu's "小游戏"
        ASSERT_EQ(System::GameManager::Instance()->gameState, GameStates::MiniGameChoice);
        // When no page has the slot, this records a failure and taps the screen centre; the null
        // check on Root() then stops the setup.
        MiniGameTest::TapGameSlot(game, "MiniGame23_5Meal");
        Engine::SceneObject* root = Root();
        ASSERT_NE(root, nullptr);
        meal = root->GetComponent<MiniGame23_5Meal>();
        ASSERT_NE(meal, nullptr);
        // Drops whatever the menu taps logged, so Played starts from zero in the test.
        game.Log().Clear();
    }
    // Looked up again on each call, so null means the game is gone from the scene.
    Engine::SceneObject* Root() { return game.Find("Canvas/MiniGameUI/MiniGame23_5Meal"); }
    std::string Hint() { return meal->hintText->text; }
    bool Sign() { return meal->winSign->activeSelf(); }
    // Counts the log lines equal to the clip's name since the last Clear; a line that merely
    // contains the name does not count.
    int Played(const std::string& clip) {
        const auto& lines = game.Log().lines;
        return static_cast<int>(std::count(lines.begin(), lines.end(), clip));
    }
    // A press anywhere (on the hint bar, where nothing is bound), one frame down, one up.
    void Press() { game.Tap(960, 940, 1); }
    // Picks `dish` under `plan`, with panel 2 shown when it is accepted.
    void Dish(MealType plan, const std::string& dish) {
        // The plan must be in place before the dish is judged: 蛋羹 is right under P0 and refused
        // under P1.
        meal->mealType = plan;
        meal->RightElement(dish);
    }
    // From the start to panel `n` (2 to 5) with a ready dish 虾仁炒蛋 under `plan`.
    void ReachPanel(MealType plan, int n) {
        // Expects the game on panel 1 and a plan that accepts this dish. Nothing is asserted on
        // the way, so a step that fails to move on shows up only in the caller's checks.
        Dish(plan, "虾仁炒蛋");
        if (n == 2) return;
        // The dish needs both: with 虾 alone Panel2Done shows no sign, and the press below would do
        // nothing.
        meal->AddPanel2Element("虾");
        meal->AddPanel2Element("鸡蛋");
        meal->Panel2Done();
        Press();
        if (n == 3) return;
        // A staple that P1 accepts too, so the same path serves the tests under that plan.
        meal->AddPanel3Element("白粥");
        meal->Panel3Done();
        Press();
        if (n == 4) return;
        meal->AddPanel4Element("橘子");
        // Follows the order of play: a fruit on the board, the cut that brings up nextPanel, then
        // Done. With no fruit chosen, Panel4Done shows no sign.
        meal->Panel4Cut();
        meal->Panel4Done();
        Press();
    }
    // A mark counts as shown when its component is enabled, whatever the active state of its
    // object.
    int MarksShown() {
        int n = 0;
        for (const auto& mark : meal->amountShow) n += mark->enabled() ? 1 : 0;
        return n;
    }
};

// ---- step 1: the dish table, under each plan

struct DishCase {
    MealType plan;
    const char* dish;
    // Decides three expectations at once: panel 2 or 1, one 点击 or none, no 错误 or one.
    bool right;
    const char* hint;
};
// A row pins the verdict for its own plan only, so a dish that depends on the plan has several:
// 牛肉粥 is right under P0 and P1 and refused under P2.
const DishCase kDishCases[] = {
    {P0, "牛扒", false, "啃肉一时爽，牙梆痛三晌，别尝别尝！"},
    {P1, "奥尔良鸡翅", false, "鸡翅一时辣，溃疡口中炸，别啦别啦！"},
    {P2, "虾仁炒蛋", true, "清淡调味的虾仁炒蛋，是最妙的美味。"},
    {P1, "小鸡炖蘑菇", true, "只要不放辣，美味口中炸！"},
    {P2, "炖豆腐", true, "炖豆腐能说啥，一句话，爽滑！"},
    {P0, "蛋羹", true, "蛋羹熬一熬，全身都是宝。"},
    {P1, "蛋羹", false, "还是需要来点肉才行"},
    {P2, "土豆丝", false, "还是需要来点肉才行"},
    {P0, "炒瓜果", true, "五颜六色的瓜果，甜甜的营养诱惑！"},
    {P0, "牛肉粥", true, "吃不了牛扒不开心，来顿牛肉粥不就美滋滋。"},
    {P1, "牛肉粥", true, "吃不了牛扒不开心，来顿牛肉粥不就美滋滋。"},
    {P2, "牛肉粥", false, "脂肪太高了，不能做这个哦！"},
    {P2, "青菜炒猪肉", false, "脂肪太高了，不能做这个哦！"},
    {P1, "青菜炒猪肉", true, "居家旅游必备菜，简单易炒做得快！"},
};

TEST_F(MealGame, EachDishIsRightOrRefusedByThePlanAndTheNameShowsEitherWay) {
    for (const DishCase& c : kDishCases) {
        SCOPED_TRACE(std::string(c.dish) + " plan " + std::to_string(int(c.plan)));
        meal->LastStep(2);  // back on panel 1 whatever the case before did
        game.Log().Clear();
        Dish(c.plan, c.dish);
        EXPECT_EQ(Hint(), c.hint);
        // Stored on a refusal as well, so a filled chosenMeal does not mean the dish was accepted;
        // the shown panel tells that.
        EXPECT_EQ(meal->chosenMeal, c.dish);
        EXPECT_EQ(meal->mealNameText->text, std::string("做") + c.dish);
        EXPECT_EQ(meal->ShownPanel(), c.right ? 2 : 1);
        EXPECT_EQ(Played("点击"), c.right ? 1 : 0);
        EXPECT_EQ(Played("错误"), c.right ? 0 : 1);
    }
}

TEST_F(MealGame, ADishOfNoRowOnlyNamesItself) {
    meal->RightElement("火锅");
    EXPECT_EQ(meal->ShownPanel(), 1);
    EXPECT_EQ(meal->mealNameText->text, "做火锅");
    // Counts cannot be negative, so a sum of zero means neither sound was played.
    EXPECT_EQ(Played("点击") + Played("错误"), 0);
}

// ---- step 2: ingredients, quantities and readiness

struct IngredientCase {
    const char* dish;
    std::vector<std::string> adds;  // in order; the last one is judged
    bool accepted;                  // the last addition
    const char* hint;               // after the last addition
    // Separate from `accepted`: seasoning can be accepted without making the dish ready, as with
    // one 糖 in 炒瓜果.
    bool ready;
};
// The quantity rows sit on both sides of a limit that depends on the dish: 土豆丝 takes two 盐 and
// refuses the third, while 炖豆腐 already refuses the second.
const IngredientCase kIngredientCases[] = {
    {"炒瓜果", {"南瓜"}, true, "食材已经准备妥当，来点调味，可以开火做菜咯！", true},
    {"炒瓜果", {"胡萝卜"}, true, "食材已经准备妥当，来点调味，可以开火做菜咯！", true},
    {"炒瓜果", {"糖"}, true, "糖很甜，但是吃多会发胖哦！", false},
    {"炒瓜果", {"糖", "糖"}, false, "糖加太多咯！", false},
    {"土豆丝", {"糖"}, false, "这道菜不适合加糖", false},
    {"土豆丝", {"盐", "盐"}, true, "盐能调味，但吃多了有害身体健康哦！", false},
    {"土豆丝", {"盐", "盐", "盐"}, false, "盐加太多咯！", false},
    {"炖豆腐", {"盐"}, true, "盐能调味，但吃多了有害身体健康哦！", false},
    {"炖豆腐", {"盐", "盐"}, false, "盐加太多咯！", false},
    {"蛋羹", {"油", "油"}, false, "油加太多咯！", false},
    {"虾仁炒蛋", {"油", "油"}, true, "油就是要加的刚刚好。", false},
    {"虾仁炒蛋", {"辣椒油"}, false, "有人喜欢吃辣，但是对伤口不友好。", false},
    {"虾仁炒蛋", {"虾"}, true, "清甜鲜虾，营养最佳！", false},
    {"虾仁炒蛋", {"虾", "鸡蛋"}, true, "食材已经准备妥当，来点调味，可以开火做菜咯！", true},
    // Once ready, an accepted addition shows its own praise, not the ready text.
    {"虾仁炒蛋", {"虾", "鸡蛋", "盐"}, true, "盐能调味，但吃多了有害身体健康哦！", true},
    {"虾仁炒蛋", {"生牛肉"}, false, "这道菜里面没有牛肉呀！", false},
    {"土豆丝", {"米醋"}, true, "加太多就会太酸，但不加好像又没味道。", false},
    {"炖豆腐", {"米醋"}, false, "这道菜不适合加米醋", false},
    {"炒绿菜", {"酱油"}, true, "酱油有点咸，少放点就好。", false},
    {"炒瓜果", {"酱油"}, false, "这道菜不适合加酱油", false},
    {"炒白菜", {"白菜"}, true, "食材已经准备妥当，来点调味，可以开火做菜咯！", true},
    {"青菜炒猪肉", {"菠菜"}, true, "多吃菠菜，力大无穷！", false},
    {"青菜炒猪肉", {"菠菜", "生猪肉"}, true, "食材已经准备妥当，来点调味，可以开火做菜咯！", true},
    {"小鸡炖蘑菇", {"蘑菇", "生鸡肉"}, true, "食材已经准备妥当，来点调味，可以开火做菜咯！", true},
    {"萝卜咸粥", {"胡萝卜"}, true, "食材已经准备妥当，来点调味，可以开火做菜咯！", true},
    {"牛肉粥", {"生牛肉"}, true, "食材已经准备妥当，来点调味，可以开火做菜咯！", true},
};

TEST_F(MealGame, IngredientsAreJudgedByTheDishAndHowOftenTheyWereAdded) {
    for (const IngredientCase& c : kIngredientCases) {
        std::string adds;
        for (const auto& a : c.adds) adds += a + " ";
        SCOPED_TRACE(std::string(c.dish) + ": " + adds);
        // Also empties panel2Element; otherwise the amounts of one row would count towards the
        // limits of the next.
        meal->LastStep(2);
        Dish(P0, c.dish);
        // Each dish in the table has to be one P0 accepts, or the additions would be made on the
        // wrong panel.
        ASSERT_EQ(meal->ShownPanel(), 2);
        game.Log().Clear();
        for (const auto& a : c.adds) meal->AddPanel2Element(a);
        EXPECT_EQ(Hint(), c.hint);
        EXPECT_EQ(meal->IsReady(), c.ready);
        // Covers the earlier additions too: if one of them were refused, the count would be one
        // higher than expected.
        EXPECT_EQ(Played("错误"), c.accepted ? 0 : 1);
        const long added =
            std::count(meal->panel2Element.begin(), meal->panel2Element.end(), c.adds.back());
        // A refused addition must not be stored. For 盐 three times in 土豆丝, 3 were tried and the
        // last refused, so 3 - 1 = 2 remain.
        EXPECT_EQ(added,
                  std::count(c.adds.begin(), c.adds.end(), c.adds.back()) - (c.accepted ? 0 : 1));
    }
}

TEST_F(MealGame, AnIngredientOfNoRowChangesNothing) {
    Dish(P0, "炖豆腐");
    meal->AddPanel2Element("巧克力");
    EXPECT_TRUE(meal->panel2Element.empty());
    EXPECT_EQ(Played("点击") + Played("错误"), 1);  // the dish's 正确 only
}

TEST_F(MealGame, CookingNeedsTheDishReadyAndThenShowsTheSign) {
    Dish(P0, "虾仁炒蛋");
    meal->AddPanel2Element("虾");
    meal->Panel2Done();
    EXPECT_EQ(Hint(), "食材还不够啊！");
    EXPECT_FALSE(Sign());
    EXPECT_FALSE(meal->fireUpPot->activeSelf());
    // The failed attempt to cook kept the 虾, so adding the 鸡蛋 alone completes the dish.
    meal->AddPanel2Element("鸡蛋");
    meal->Panel2Done();
    EXPECT_EQ(Hint(), "香喷喷的虾仁炒蛋出锅咯！");
    EXPECT_TRUE(Sign());
    EXPECT_TRUE(meal->fireUpPot->activeSelf());
    EXPECT_FALSE(meal->shutDownPot->activeSelf());
}

// ---- going on: a press while the sign shows

TEST_F(MealGame, APressWithoutTheSignDoesNothingAndWithItMovesOnOnePanel) {
    Dish(P0, "虾仁炒蛋");
    Press();
    EXPECT_EQ(meal->ShownPanel(), 2);
    meal->AddPanel2Element("虾");
    meal->AddPanel2Element("鸡蛋");
    meal->Panel2Done();
    Press();
    EXPECT_FALSE(Sign());
    EXPECT_EQ(meal->ShownPanel(), 3);
    // Readiness belongs to the cooking step and must not carry over to the next panel.
    EXPECT_FALSE(meal->IsReady());
    EXPECT_EQ(Hint(), "选一个主食吧！");
    meal->Panel3Done();  // no staple is fine
    Press();
    EXPECT_EQ(meal->ShownPanel(), 4);
    EXPECT_EQ(Hint(), "切点水果吧！");
    // Unlike the staple, the fruit cannot be skipped: Done without one changes the hint but gives
    // no sign.
    meal->Panel4Done();
    EXPECT_EQ(Hint(), "不想吃水果？水果很有营养哒！");
    EXPECT_FALSE(Sign());
    meal->AddPanel4Element("苹果");
    meal->Panel4Cut();
    meal->Panel4Done();
    Press();
    EXPECT_EQ(meal->ShownPanel(), 5);
    EXPECT_EQ(Hint(), "再搞点辅食吧！");
}

TEST_F(MealGame, ThePressAfterTheFifthStepRemovesTheGameInThatFrameWithoutASound) {
    ReachPanel(P0, 5);
    meal->Panel5Done();
    EXPECT_TRUE(meal->mealResult->activeSelf());
    EXPECT_EQ(Hint(), "虾仁炒蛋白粥营养补充套餐完成啦！");
    game.Log().Clear();
    // Press and release are sent in separate frames by hand, because Press() runs both and could
    // not show that the game is gone in the press frame itself. From here on `meal` must not be
    // used.
    game.Frame([] { Engine::Input::PointerPress({960, 940}); });
    EXPECT_EQ(Root(), nullptr);
    game.Frame([] { Engine::Input::PointerRelease({960, 940}); });
    EXPECT_EQ(Played("胜利") + Played("点击") + Played("错误"), 0);
    EXPECT_EQ(System::GameManager::Instance()->gameState, GameStates::MiniGameChoice);
}

// ---- step 3: staples

struct StapleCase {
    MealType plan;
    const char* staple;
    bool accepted;
    const char* hint;
};
// P1 takes only the two porridges here and refuses the other four staples with one shared hint; P0
// and P2 stand in the accepting rows.
const StapleCase kStapleCases[] = {
    {P1, "白粥", true, "清爽的白粥，嘴里有溃疡也能吃。"},
    {P1, "小米粥", true, "小米粥的味道和白粥完全不一样！真香！"},
    {P0, "饭团", true, "最近大家都喜欢用紫菜包饭团，还挺好吃的。"},
    {P2, "凉面", true, "凉面滑溜溜，弹性十足！"},
    {P0, "面包", true, "面包有自己独特的香味，好好吃！"},
    {P2, "蒸包", true, "热腾腾的包子出炉的时候我已经流口水啦！"},
    {P1, "饭团", false, "胃不舒服，别吃这么硬的了。"},
    {P1, "凉面", false, "胃不舒服，别吃这么硬的了。"},
    {P1, "面包", false, "胃不舒服，别吃这么硬的了。"},
    {P1, "蒸包", false, "胃不舒服，别吃这么硬的了。"},
};

TEST_F(MealGame, StaplesAreRefusedOnlyByTheHighProteinPlanAndShowTheirPicture) {
    ReachPanel(P0, 3);
    for (const StapleCase& c : kStapleCases) {
        SCOPED_TRACE(std::string(c.staple) + " plan " + std::to_string(int(c.plan)));
        meal->mealType = c.plan;
        // Puts in a known earlier choice, so a refused row can show that it was left alone: 饭团
        // under P1 must leave 小米粥.
        meal->panel3Element = "小米粥";
        game.Log().Clear();
        meal->AddPanel3Element(c.staple);
        EXPECT_EQ(Hint(), c.hint);
        EXPECT_EQ(meal->panel3Element, c.accepted ? c.staple : "小米粥");
        Engine::Image* picture = meal->stapleFood.Get();
        // A refusal hides the picture even though the earlier choice stays stored.
        EXPECT_EQ(picture->Object()->activeSelf(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(picture->sprite->name, std::string("主_") + c.staple);
        }
        EXPECT_EQ(Played("点击") + Played("错误"), 0);  // no sounds in this step
    }
}

TEST_F(MealGame, ARefusedStapleKeepsTheOneChosenForTheFinalWords) {
    ReachPanel(P1, 3);
    meal->AddPanel3Element("白粥");
    meal->AddPanel3Element("面包");
    EXPECT_FALSE(meal->stapleFood->Object()->activeSelf());
    EXPECT_EQ(Hint(), "胃不舒服，别吃这么硬的了。");
    EXPECT_EQ(meal->panel3Element, "白粥");
    meal->Panel3Done();
    Press();
    meal->AddPanel4Element("苹果");
    meal->Panel4Cut();
    meal->Panel4Done();
    Press();
    meal->Panel5Done();
    // The words join the dish and the stored staple, so 白粥 must appear and the refused 面包 must
    // not. The rest of the sentence is the same as under P0.
    EXPECT_EQ(Hint(), "虾仁炒蛋白粥营养补充套餐完成啦！");
}

// ---- step 4: fruits

TEST_F(MealGame, EachFruitGoesOnTheBoardAndTheKnifeCutsItsPicture) {
    ReachPanel(P0, 4);
    struct Fruit {
        const char* name;
        // A pointer to member, so the table names a field and `meal->*f.image` reads it from the
        // running game.
        Engine::Ref<Engine::Image> MiniGame23_5Meal::*image;
        const char* text;
    };
    const Fruit fruits[] = {
        {"橘子", &MiniGame23_5Meal::orangeImg, "橘子切成片，分给更多人。"},
        {"奇异果", &MiniGame23_5Meal::kiwiImg, "奇异果切成片，酸酸又甜甜，还能缓解便秘。"},
        {"香蕉", &MiniGame23_5Meal::bananaImg, "香蕉切成片，有点奇怪。"},
        {"葡萄", &MiniGame23_5Meal::grapeImg, "又大又圆的葡萄，切不了片啦。"},
        {"草莓", &MiniGame23_5Meal::strawBerryImg, "草莓直接咬就可以啦，切成片也太精细了。"},
        {"苹果", &MiniGame23_5Meal::appleImg, "苹果切成片，清脆又香甜"},
    };
    for (const Fruit& f : fruits) {
        SCOPED_TRACE(f.name);
        Engine::Image* picture = (meal->*f.image).Get();
        // Kept before the cut, which swaps the picture's sprite; the board and the cut sprite's
        // name are both compared with it.
        const Engine::Sprite* whole = picture->sprite;
        meal->AddPanel4Element(f.name);
        EXPECT_EQ(Hint(), f.text);
        EXPECT_EQ(meal->panel4Element, f.name);
        EXPECT_TRUE(meal->innerFruitPos->enabled());
        EXPECT_EQ(meal->innerFruitPos->sprite, whole);
        // From the second fruit on, the cut before has already shown nextPanel, so this proves
        // that a new fruit hides it again.
        EXPECT_FALSE(meal->nextPanel->activeSelf());
        meal->Panel4Cut();
        EXPECT_EQ(Hint(), "切好啦");
        EXPECT_NE(picture->sprite, whole);
        EXPECT_EQ(picture->sprite->name, whole->name + "_切");
        EXPECT_FALSE(meal->innerFruitPos->enabled());
        EXPECT_TRUE(meal->nextPanel->activeSelf());
    }
}

TEST_F(MealGame, ThePomeloIsForbiddenAndEmptiesTheBoard) {
    ReachPanel(P0, 4);
    meal->AddPanel4Element("苹果");
    meal->AddPanel4Element("柚子");
    EXPECT_EQ(Hint(), "注意！！柚子，治疗期间不能吃哦！！！");
    EXPECT_FALSE(meal->innerFruitPos->enabled());
    // Only the board is emptied; the stored choice is still the fruit before the pomelo.
    EXPECT_EQ(meal->panel4Element, "苹果");
}

// ---- step 5: side items

TEST_F(MealGame, ThreeSideItemsFillTheMarksAndAFourthKeepsThree) {
    ReachPanel(P0, 5);
    // The full warning comes with the third item, the last one that counts, and repeats for the
    // fourth.
    const char* hints[] = {"加点这个就很美味", "加点这个就很美味", "不能再加了，肚子要喝爆啦！",
                           "不能再加了，肚子要喝爆啦！"};
    for (int i = 0; i < 4; ++i) {
        meal->AddPanel5Element("牛奶");
        EXPECT_EQ(Hint(), hints[i]) << i;
        // The amount stops at three: the fourth press has i = 3, and min(4, 3) is 3.
        EXPECT_EQ(meal->amount, std::min(i + 1, 3));
        EXPECT_EQ(MarksShown(), std::min(i + 1, 3));
    }
}

TEST_F(MealGame, TheLowFatPlanTakesOnlyEggAsASideItem) {
    ReachPanel(P2, 5);
    meal->AddPanel5Element("奶酪");
    EXPECT_EQ(Hint(), "别加这个，脂肪太多");
    EXPECT_EQ(meal->amount, 0);
    meal->AddPanel5Element("鸡蛋");
    EXPECT_EQ(meal->amount, 1);
    EXPECT_EQ(MarksShown(), 1);
}

// ---- going back

TEST_F(MealGame, GoingBackFromEachPanelResetsWhatThatStepAndTheOneBeforeChose) {
    for (int n = 2; n <= 5; ++n) {
        SCOPED_TRACE(n);
        meal->LastStep(2);
        ReachPanel(P0, n);
        // ReachPanel stops before panel n's own choice, so panels 4 and 5 get one here to give the
        // reset something to undo.
        if (n == 4) {
            meal->AddPanel4Element("橘子");
            meal->Panel4Cut();
        }
        if (n == 5) meal->AddPanel5Element("鸡蛋");
        meal->LastStep(n);
        EXPECT_EQ(meal->ShownPanel(), n - 1);
        EXPECT_EQ(Hint(), "再想想？");
        EXPECT_FALSE(meal->IsReady());
        EXPECT_TRUE(meal->shutDownPot->activeSelf());
        EXPECT_FALSE(meal->fireUpPot->activeSelf());
        // Going back to panel 1 or 2 clears the ingredients; going back to panel 3 or 4 keeps 虾
        // and 鸡蛋, as the dish is already cooked.
        EXPECT_EQ(meal->panel2Element.empty(), n <= 3);
        EXPECT_EQ(meal->panel3Element.empty(), n != 5);  // 5 keeps the staple
        if (n >= 4) {
            EXPECT_EQ(meal->panel4Element, "");
            EXPECT_FALSE(meal->innerFruitPos->enabled());
            // The cut had replaced this sprite, in the block above for n = 4 and in ReachPanel for
            // n = 5.
            EXPECT_EQ(meal->orangeImg->sprite, meal->orange);  // whole again
        }
        if (n == 5) {
            EXPECT_EQ(meal->amount, 0);
            EXPECT_EQ(MarksShown(), 0);
        }
    }
}

// ---- a template without a panel

TEST_F(MealGame, AGameMissingAPanelSaysWhatIsMissingAndEndsInsteadOfHanging) {
    // The game is switched off while the reference is taken away, and the ending is expected once
    // it is on again. MissingParts can be asked in between.
    Root()->SetActive(false);
    meal->panels[2] = Engine::ObjectRef();
    EXPECT_EQ(meal->MissingParts(), std::vector<std::string>{"panels[2]"});
    Root()->SetActive(true);
    game.Frames(2);
    EXPECT_EQ(Root(), nullptr);
    const auto& lines = game.Log().lines;
    // Searches for part of a line, so the log may put other text around the message.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("cannot be played without panels[2]") != std::string::npos;
    }));
}

// ---- the solver, under each plan

TEST_F(MealGame, TheSolverWinsWithEveryPlanAndPicksADishThePlanAllows) {
    for (MealType plan : {P0, P1, P2}) {
        SCOPED_TRACE(int(plan));
        // The win under the plan before removed the game, so it is started again and `meal`
        // fetched anew; the old pointer is dead.
        if (!Root()) MiniGameTest::TapGameSlot(game, "MiniGame23_5Meal");
        meal = Root()->GetComponent<MiniGame23_5Meal>();
        // Set before solving, since the moves are worked out from the game's state at that moment.
        meal->mealType = plan;
        const auto moves = ViewCtrl::MiniGames::SolveMiniGame(*meal);
        ASSERT_FALSE(moves.empty());
        ViewCtrl::MiniGames::GameMovePlayer player(meal->Object(), moves);
        bool more = true;
        std::string dish;
        // The cap ends a run that never finishes: 3000 frames of 1/60 s are 50 seconds of play,
        // and Done() then fails.
        for (int frames = 0; more && frames < 3000; ++frames) {
            // Root() has to be tested first, as `meal` dangles after the win. Copying the name
            // each frame keeps the last dish for the check after the game is gone.
            if (Root() && !meal->chosenMeal.empty()) dish = meal->chosenMeal;
            game.Frame([&] { more = player.Feed(kFrame); });
        }
        EXPECT_TRUE(player.Done());
        EXPECT_EQ(player.Problem(), "");
        EXPECT_EQ(Root(), nullptr);
        EXPECT_TRUE(JudgeDish(plan, dish)->accepted) << dish;
        // Lets the menu settle before the next plan taps a slot in it.
        game.Frames(3);
    }
}

TEST_F(MealGame, TheSolverGoesOnFromAStepHalfDone) {
    // Dish and staple are already settled here, so the moves have to start from the uncut fruit
    // and not from panel 1.
    ReachPanel(P1, 4);
    meal->AddPanel4Element("草莓");  // on the board, not yet cut
    const auto moves = ViewCtrl::MiniGames::SolveMiniGame(*meal);
    ViewCtrl::MiniGames::GameMovePlayer player(meal->Object(), moves);
    bool more = true;
    for (int frames = 0; more && frames < 2000; ++frames)
        game.Frame([&] { more = player.Feed(kFrame); });
    EXPECT_EQ(player.Problem(), "");
    EXPECT_EQ(Root(), nullptr);
}

}  // namespace
