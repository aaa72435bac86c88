// Games 16 and 14, clearing the pain bugs, as shipped, played from the choice menu as a
// child plays them: the surgery's treatment drawn from the seeded random numbers, its
// tools and bugs; the laser game's cells that wander, split, fly apart and vanish, the
// flash at every press; and each game's end, once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ShippedGamesPack.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/UIRect.h"
#include "minigames/GameMovePlayer.h"
#include "minigames/MiniGame14Therapy.h"
#include "minigames/MiniGame16Surgery.h"
#include "minigames/MiniGameSolver.h"
#include "minigames/Reproduce.h"
#include "minigames/SelfDestroy.h"

namespace {

using ViewCtrl::MiniGames::MiniGame14Therapy;
using ViewCtrl::MiniGames::MiniGame16Surgery;
using ViewCtrl::MiniGames::Reproduce;
using ViewCtrl::MiniGames::SelfDestroy;

constexpr int kTyped = 62;     // frames a hint typed over a second needs, and one more
constexpr int kRemoval = 125;  // a little past the two seconds of removal
constexpr float kFrame = 1.0f / 60;

Engine::Vec2 Centre(const Engine::SceneObject* o) {
    return Engine::WidgetBoxOf(*o).Centre();
}

// ---- game 16

std::vector<Engine::SceneObject*> Bugs(MiniGameTest::SoloGame& g) {
    std::vector<Engine::SceneObject*> bugs;
    for (const auto& child : g.Find("Bear")->Children())
        if (!child->IsDestroying()) bugs.push_back(child.get());
    return bugs;
}
std::string Size(const Engine::SceneObject* bug) {
    return bug->GetComponent<SelfDestroy>()->cancerType;
}

// The surgery game started from the menu with the first seed that draws `treatment` (and,
// for radiotherapy when asked, bugs of both kinds: some the knife takes, some it cannot).
std::unique_ptr<MiniGameTest::SoloGame> SurgeryWith(const std::string& treatment,
                                                    bool bothKinds = false) {
    for (std::uint32_t seed = 1; seed < 100; ++seed) {
        Engine::Random::Seed(seed);
        auto g = std::make_unique<MiniGameTest::SoloGame>("MiniGame16Surgery");
        g->Frames(1);  // the bugs draw their sizes before their first frame
        if (g->Get<MiniGame16Surgery>()->methodType != treatment) continue;
        int small = 0;
        for (const auto* bug : Bugs(*g)) small += Size(bug) == "小";
        if (!bothKinds || (small > 0 && small < 6)) return g;
    }
    ADD_FAILURE() << "no seed draws " << treatment;
    return nullptr;
}

TEST(SurgeryGame, EachTreatmentDrawsItsBugSizesAndScales) {
    struct Case {
        const char* treatment;
        std::vector<std::string> sizes;
    };
    const Case cases[] = {{"手术", {"大", "中"}}, {"放疗", {"大", "中", "小"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.treatment);
        auto g = SurgeryWith(c.treatment);
        ASSERT_TRUE(g);
        const auto bugs = Bugs(*g);
        ASSERT_EQ(bugs.size(), 6u);
        for (const Engine::SceneObject* bug : bugs) {
            const std::string size = Size(bug);
            EXPECT_NE(std::find(c.sizes.begin(), c.sizes.end(), size), c.sizes.end()) << size;
            const float scale = size == "大" ? 1 : size == "中" ? 0.6f : 0.3f;
            EXPECT_FLOAT_EQ(bug->localScale.x, scale);
            EXPECT_FLOAT_EQ(bug->localScale.y, scale);
            EXPECT_FLOAT_EQ(bug->localScale.z, 0);
        }
        EXPECT_EQ(g->Hint(), "");  // typed in over a second
        g->Frames(kTyped);
        EXPECT_EQ(g->Hint(), "选择合适的工具帮小熊消灭痛痛虫吧！");
    }
}

TEST(SurgeryGame, TheWrongToolsSayWhyNotAndOnlyTheKnifeCuts) {
    auto g = SurgeryWith("手术");
    ASSERT_TRUE(g);
    auto* game = g->Get<MiniGame16Surgery>();
    g->Frames(kTyped);
    // A bug before the knife: only the hint. The bear's body: it sleeps.
    const Engine::Vec2 bug = Centre(Bugs(*g).front());
    g->world.Tap(bug.x, bug.y, 2);
    EXPECT_EQ(g->Hint(), "痛痛虫已经暴露啦，快用合适的工具清除它！");
    EXPECT_EQ(g->Sounds(), 0);
    EXPECT_EQ(Bugs(*g).size(), 6u);
    game->BearTouch();
    EXPECT_EQ(g->Hint(), "熊熊已经麻醉啦，这样做手术就不会痛啦！");
    struct Wrong {
        const char* button;
        const char* hint;
    };
    const Wrong wrong[] = {{"Tools/Gel", "这个是超声科医生检查用的凝胶啦！"},
                           {"Tools/Key", "小熊的肚子上没有门啦！"},
                           {"Tools/Hammer", "这一锤子下去，连小熊也一起消灭啦！"},
                           {"Tools/Belt", "痛痛虫太小啦，没法用皮带绑住！"}};
    for (const Wrong& w : wrong) {
        const Engine::Vec2 at = Centre(g->Find(w.button));
        g->world.Tap(at.x, at.y, kTyped);
        EXPECT_EQ(g->Hint(), w.hint) << w.button;
    }
    EXPECT_EQ(g->Played("错误"), 5);
    EXPECT_FALSE(game->knifeOn);

    const Engine::Vec2 knife = Centre(g->Find("Tools/Knife"));
    g->world.Tap(knife.x, knife.y, kTyped);
    EXPECT_EQ(g->Hint(), "就是它！手术电刀是我们击败痛痛虫的好武器！");
    EXPECT_EQ(g->Played("胜利"), 1);
    EXPECT_TRUE(game->knifeOn);
    for (const char* tool : {"Tools/Gel", "Tools/Key", "Tools/Hammer", "Tools/Belt", "Tools/Knife"})
        EXPECT_FALSE(g->Find(tool)->activeSelf()) << tool;
    // The knife follows the finger.
    g->world.Hover({700, 300});
    EXPECT_TRUE(g->Find("KnifeMove")->activeSelf());
    EXPECT_FLOAT_EQ(g->Find("KnifeMove")->WorldPosition().x, 700);
    EXPECT_FLOAT_EQ(g->Find("KnifeMove")->WorldPosition().y, 300);
    // A tool chosen now changes nothing.
    game->ChooseTool("锤子");
    EXPECT_EQ(g->Hint(), "就是它！手术电刀是我们击败痛痛虫的好武器！");
    EXPECT_EQ(g->Played("错误"), 5);
    game->BearTouch();
    EXPECT_EQ(g->Hint(), "做手术的时候要注意，别戳错地方啦！");
}

TEST(SurgeryGame, InSurgeryTheLastBugTakenWinsOnceAndTheGameGoes) {
    auto g = SurgeryWith("手术");
    ASSERT_TRUE(g);
    g->Get<MiniGame16Surgery>()->ChooseTool("手术电刀");
    g->Frames(2);
    auto bugs = Bugs(*g);
    for (std::size_t i = 0; i < bugs.size(); ++i) {
        ASSERT_FALSE(g->win->activeSelf()) << i;
        const Engine::Vec2 at = Centre(bugs[i]);
        g->world.Tap(at.x, at.y, 0);
        EXPECT_EQ(g->Hint(), "一个痛痛虫已经被清除啦！");
    }
    g->Frames(1);
    EXPECT_TRUE(Bugs(*g).empty());
    EXPECT_TRUE(g->win->activeSelf());
    EXPECT_EQ(g->Played("点击"), 6);
    EXPECT_EQ(g->Played("胜利"), 2);  // the knife, and the win
    g->Frames(kRemoval);
    EXPECT_EQ(g->Played("胜利"), 2);
    EXPECT_EQ(g->world.Find("Canvas/MiniGameUI/MiniGame16Surgery"), nullptr);
}

TEST(SurgeryGame, InRadiotherapyTheSmallBugsStayAndTheGameIsWonWithOnlyThemLeft) {
    auto g = SurgeryWith("放疗", true);
    ASSERT_TRUE(g);
    g->Get<MiniGame16Surgery>()->ChooseTool("手术电刀");
    g->Frames(2);
    std::vector<Engine::SceneObject*> small, cut;
    for (auto* bug : Bugs(*g)) (Size(bug) == "小" ? small : cut).push_back(bug);
    const Engine::Vec2 at = Centre(small.front());
    g->world.Tap(at.x, at.y, 1);
    EXPECT_EQ(g->Hint(), "坏了，小的痛痛虫太多了，得用其他方法。");
    EXPECT_EQ(g->Played("错误"), 1);
    for (auto* bug : cut) {
        ASSERT_FALSE(g->win->activeSelf());
        const Engine::Vec2 c = Centre(bug);
        g->world.Tap(c.x, c.y, 0);
    }
    g->Frames(1);
    EXPECT_TRUE(g->win->activeSelf());
    EXPECT_EQ(Bugs(*g).size(), small.size());
    EXPECT_EQ(g->Played("胜利"), 2);
    // The small bugs after the win: nothing.
    g->world.Tap(at.x, at.y, 1);
    EXPECT_EQ(g->Played("错误"), 1);
}

// ---- game 14

struct TherapyGame : ::testing::Test {
    MiniGameTest::SoloGame g{"MiniGame14Therapy"};
    MiniGame14Therapy* game = g.Get<MiniGame14Therapy>();

    Engine::SceneObject* Cell(const std::string& name) { return g.Find("Mask/" + name); }
    int Cells() { return game->CellsLeft(); }
    int Flashes() {
        int n = 0;
        for (const auto& child : g.root->Children())
            n += child->name == "Laser" && child->activeSelf() && !child->IsDestroying();
        return n;
    }
};

TEST_F(TherapyGame, EveryCellTakesThirtyOneTapsAndTheEmptyFrameWinsOnce) {
    ASSERT_NE(game, nullptr);
    g.Frames(2);
    EXPECT_EQ(Cells(), 2);
    EXPECT_EQ(g.hint, nullptr);  // the laser game has no hint line
    const auto moves = ViewCtrl::MiniGames::SolveMiniGame(*game);
    ASSERT_EQ(moves.size(), 62u);
    ViewCtrl::MiniGames::GameMovePlayer player(game->Object(), moves);
    bool more = true;
    for (int frames = 0; more && frames < 1000; ++frames)
        g.world.Frame([&] { more = player.Feed(kFrame); });
    EXPECT_EQ(player.Problem(), "");
    g.Frames(2);
    EXPECT_EQ(Cells(), 0);
    EXPECT_EQ(g.Played("点击"), 62);
    EXPECT_TRUE(g.win->activeSelf());
    EXPECT_EQ(g.Played("胜利"), 1);
    g.Frames(kRemoval);
    EXPECT_EQ(g.Played("胜利"), 1);
    EXPECT_EQ(g.world.Find("Canvas/MiniGameUI/MiniGame14Therapy"), nullptr);
}

TEST_F(TherapyGame, ATappedCellSplitsIntoTwoSmallerOnesThatFlyApartAlongTheFingersLine) {
    ASSERT_NE(game, nullptr);
    g.Frames(5);
    Engine::SceneObject* cell = Cell("细胞1");
    const Engine::Vec3 c = cell->WorldPosition();
    const Engine::Vec2 finger{c.x + 6, c.y - 4};
    g.world.Frame([&] { Engine::Input::PointerPress(finger); });
    g.world.Frame([&] { Engine::Input::PointerRelease(finger); });
    EXPECT_EQ(Cell("细胞1"), nullptr);
    Engine::SceneObject* first = Cell("细胞1-1");
    Engine::SceneObject* second = Cell("细胞1-2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (Engine::SceneObject* half : {first, second}) {
        EXPECT_EQ(half->GetComponent<Reproduce>()->reproduceLevel, 1);
        EXPECT_FLOAT_EQ(half->localScale.x, 0.85f);
        EXPECT_FLOAT_EQ(half->localScale.y, 0.85f);
    }
    EXPECT_EQ(Cells(), 3);
    g.Frames(60);
    // Landed: the first 20 times the finger's offset away on the far side, the second on
    // the finger's side; each wanders from there.
    const Engine::Vec3 a = first->WorldPosition(), b = second->WorldPosition();
    EXPECT_NEAR(a.x, c.x - 120, 2);
    EXPECT_NEAR(a.y, c.y + 80, 2);
    EXPECT_NEAR(b.x, c.x + 120, 2);
    EXPECT_NEAR(b.y, c.y - 80, 2);
    g.Frames(10);
    EXPECT_GT(std::hypot(first->WorldPosition().x - a.x, first->WorldPosition().y - a.y) +
                  std::hypot(second->WorldPosition().x - b.x, second->WorldPosition().y - b.y),
              0.f);
}

TEST_F(TherapyGame, AFourthGenerationCellTappedVanishesAndATapOnItsHalvesInThatFrameDoesNothing) {
    ASSERT_NE(game, nullptr);
    g.Frames(2);
    Engine::SceneObject* cell = Cell("细胞2");
    cell->GetComponent<Reproduce>()->reproduceLevel = 4;
    const Engine::Vec2 at = Centre(cell);
    g.world.Frame([&] { Engine::Input::PointerPress(at); });
    ASSERT_NE(Cell("细胞2-1"), nullptr);
    EXPECT_EQ(Cell("细胞2-1")->GetComponent<Reproduce>()->reproduceLevel, 5);
    // The next frame: a quick tap on the halves, in the frame they vanish.
    g.world.Frame([&] {
        Engine::Input::PointerRelease(at);
        Engine::Input::PointerPress(at);
        Engine::Input::PointerRelease(at);
    });
    g.Frames(1);
    EXPECT_EQ(Cell("细胞2-1"), nullptr);
    EXPECT_EQ(Cell("细胞2-2"), nullptr);
    EXPECT_EQ(Cell("细胞2-1-1"), nullptr);
    EXPECT_EQ(Cell("细胞2-2-2"), nullptr);
    EXPECT_EQ(Cells(), 1);
    EXPECT_EQ(g.Played("点击"), 1);
}

TEST_F(TherapyGame, EveryPressFlashesTheLaserForATenthOfASecondAlsoBetweenCells) {
    ASSERT_NE(game, nullptr);
    g.Frames(2);
    const Engine::Vec2 between{960, 820};  // in the frame, on no cell
    g.world.Frame([&] { Engine::Input::PointerPress(between); });
    ASSERT_EQ(Flashes(), 1);
    for (const auto& child : g.root->Children())
        if (child->name == "Laser" && child->activeSelf()) {
            EXPECT_FLOAT_EQ(child->WorldPosition().x, between.x + 50);
            EXPECT_FLOAT_EQ(child->WorldPosition().y, between.y + 50);
        }
    EXPECT_EQ(g.Sounds(), 0);
    EXPECT_EQ(Cells(), 2);
    g.world.Frame([&] { Engine::Input::PointerRelease(between); });
    g.Frames(4);
    EXPECT_EQ(Flashes(), 1);  // still there after five frames
    g.Frames(3);
    EXPECT_EQ(Flashes(), 0);
    // A press on a cell flashes too; so does the next press, one frame after it.
    const Engine::Vec2 cell = Centre(Cell("细胞1"));
    g.world.Frame([&] { Engine::Input::PointerPress(cell); });
    g.world.Frame([&] {
        Engine::Input::PointerRelease(cell);
        Engine::Input::PointerPress(between);
    });
    EXPECT_EQ(Flashes(), 2);
    EXPECT_FALSE(g.Find("Laser")->activeSelf());  // the flash's template stays hidden
}

TEST_F(TherapyGame, ACellOutsideTheFrameGoesBackToTheReturnPointAndWandersFromThere) {
    ASSERT_NE(game, nullptr);
    g.Frames(2);
    Engine::SceneObject* cell = Cell("细胞2");
    for (const auto& c : cell->Components())
        if (auto* tween = dynamic_cast<Engine::Tween*>(c.get())) tween->Kill();
    cell->SetWorldPosition({1880, 1000, 0});  // past the frame's upper right corner
    const Engine::Vec3 back = game->backPoint->WorldPosition();
    int arrived = -1;
    for (int frame = 0; frame < 60 * 5 + 5 && arrived < 0; ++frame) {
        g.Frames(1);
        const Engine::Vec3 at = cell->WorldPosition();
        if (std::fabs(at.x - back.x) < 0.01f && std::fabs(at.y - back.y) < 0.01f) arrived = frame;
    }
    ASSERT_GE(arrived, 0) << "never back at the return point";
    EXPECT_GE(arrived, 60 * 3 - 1);  // a three-second way back
    g.Frames(20);
    const Engine::Vec3 later = cell->WorldPosition();
    EXPECT_GT(std::hypot(later.x - back.x, later.y - back.y), 0.f);  // wandering again
}

}  // namespace
