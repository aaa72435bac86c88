// The four pointer games as shipped, each started from the choice menu and played through
// the pointer as a child plays it: game 4 (the scan), game 7 (keeping still), game 12 (the
// port needle) and game 21 (the map puzzle), with their companions; and the bad input a
// child's finger gives: drags that leave the screen, releases over nothing, pieces dropped
// on a place another piece holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ShippedGamesPack.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/UIEventSystem.h"
#include "engine/UIRect.h"
#include "minigames/FollowMouse.h"
#include "minigames/GameMovePlayer.h"
#include "minigames/MiniGame04Scan.h"
#include "minigames/MiniGame07Freeze.h"
#include "minigames/MiniGame12Needle.h"
#include "minigames/MiniGame21Map.h"
#include "minigames/MiniGameChoiceCtrl.h"
#include "minigames/MiniGameSolver.h"

namespace {

using Engine::Input;
using Engine::Vec2;
using namespace ViewCtrl::MiniGames;

constexpr int kRemoval = 125;  // frames a little past the two seconds of removal
constexpr float kFrame = 1.0f / 60;

Vec2 At(const Engine::SceneObject* o) {
    const Engine::Vec3 p = o->WorldPosition();
    return {p.x, p.y};
}

// The pointer, one frame at a time.
struct Finger {
    MiniGameTest::SoloGame& g;
    void Press(Vec2 at) {
        g.world.Frame([&] { Input::PointerPress(at); });
    }
    void Move(Vec2 at) {
        g.world.Frame([&] { Input::PointerMove(at); });
    }
    void Release(Vec2 at) {
        g.world.Frame([&] { Input::PointerRelease(at); });
    }
    // Press at `from`, slide to `to` in `steps` frames, let go there.
    void Drag(Vec2 from, Vec2 to, int steps = 6) {
        Press(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
        Release(to);
    }
};

// Seeds the engine's random source; a fixture's first member, so it runs before the game is made.
struct Seeded {
    explicit Seeded(unsigned seed) { Engine::Random::Seed(seed); }
};

// Plays the game's own solution from where it stands; true when every move was played.
bool Solve(MiniGameTest::SoloGame& g, const MiniGameBase& game) {
    GameMovePlayer player(game.Object(), SolveMiniGame(game));
    bool more = true;
    for (int frames = 0; more && frames < 3000; ++frames)
        g.world.Frame([&] { more = player.Feed(kFrame); });
    return player.Done() && player.Problem().empty();
}

// ---- game 4: the scan

struct Scan : ::testing::Test {
    Seeded seeded{4};
    std::unique_ptr<MiniGameTest::SoloGame> g =
        std::make_unique<MiniGameTest::SoloGame>("MiniGame04Scan");
    MiniGame04Scan* game = g->Get<MiniGame04Scan>();
    Finger finger{*g};

    void PastThePause() { g->Frames(200); }
    // Where the pointer holds the doctor so that its scanning point lies at `at`.
    Vec2 HoldFor(Vec2 at) {
        return at + (At(game->doctorOrigin.Get()) - At(game->scanOrigin.Get()));
    }
    // The one line the game logged: the index of the hiding place.
    int LoggedPlace() {
        for (const std::string& line : g->log.lines)
            if (line.size() == 1 && line[0] >= '0' && line[0] <= '2') return line[0] - '0';
        return -1;
    }
};

TEST_F(Scan, AfterThePauseTheBugHidesAtOneOfItsThreePlacesAndStaysThere) {
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->allCancerPos.size(), 3u);
    const Vec2 doctor = At(game->doctorOrigin.Get());
    // During the pause nothing hides and the doctor does not follow the finger.
    finger.Press({300, 300});
    g->Frames(100);
    EXPECT_EQ(game->scanState, "开始");
    EXPECT_EQ(At(game->doctorOrigin.Get()), doctor);
    EXPECT_EQ(LoggedPlace(), -1);
    finger.Release({300, 300});
    PastThePause();
    ASSERT_EQ(game->scanState, "扫描");
    EXPECT_EQ(g->Hint(), "啄木鸟医生开始巡逻！");
    const int place = LoggedPlace();
    ASSERT_GE(place, 0);
    EXPECT_EQ(At(game->cancerOrigin.Get()), At(game->allCancerPos[place].Get()));
    EXPECT_FALSE(game->cancerPicture->activeSelf());  // hidden until it is found
    // The bear moves; the bug, a child of it, stays pinned where it hid.
    g->Find("Bear")->localPosition.x += 80;
    g->Frames(2);
    EXPECT_EQ(At(game->cancerOrigin.Get()), (At(game->allCancerPos[place].Get()) - Vec2{80, 0}));
}

TEST(ScanSeeds, TheHidingPlaceComesFromTheSeedAndEachPlaceIsUsed) {
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 12 && seen.size() < 3; ++seed) {
        int first = -1;
        for (int run = 0; run < 2; ++run) {
            Engine::Random::Seed(seed);
            MiniGameTest::SoloGame g{"MiniGame04Scan"};
            g.Frames(200);
            int place = -1;
            for (const std::string& line : g.log.lines)
                if (line.size() == 1 && line[0] >= '0' && line[0] <= '2') place = line[0] - '0';
            ASSERT_GE(place, 0) << seed;
            if (run == 0) first = place;
            EXPECT_EQ(place, first) << "seed " << seed << " hid the bug at another place";
        }
        seen.insert(first);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Scan, TheHeartIsFoundBeforeTheBugAndOnlyTheBugWins) {
    PastThePause();
    const Vec2 heart = At(game->heartOrigin.Get());
    const Vec2 bug = At(game->cancerOrigin.Get());
    struct Case {
        const char* what;
        Vec2 scanAt;
        bool bugByTheHeart;  // the bug moved next to the heart first
        const char* hint;
    };
    const float near = game->gap - 2;
    const Case cases[] = {
        {"far from both", {1700, 150}, false, "啄木鸟医生开始巡逻！"},
        {"on the heart", heart, false, "这是小熊的心脏。"},
        {"by the heart, within the gap", heart + Vec2{near, -near}, false, "这是小熊的心脏。"},
        {"just past the gap", bug + Vec2{game->gap + 3, 0}, false, "啄木鸟医生开始巡逻！"},
        {"near both heart and bug", heart, true, "这是小熊的心脏。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* hold = game->cancerOrigin->GetComponent<HoldStill>();
        hold->oriPos = c.bugByTheHeart ? heart + Vec2{10, 10} : bug;
        g->Frames(1);
        finger.Press(HoldFor(c.scanAt));
        g->Frames(1);
        EXPECT_EQ(g->Hint(), c.hint);
        EXPECT_EQ(game->scanState, "扫描");
        finger.Release(HoldFor(c.scanAt));
    }
    game->cancerOrigin->GetComponent<HoldStill>()->oriPos = bug;
    g->Frames(1);
    EXPECT_EQ(g->Played("胜利"), 0);
    // Within the gap on both axes of the bug: found.
    finger.Press(HoldFor(bug + Vec2{near, near}));
    g->Frames(2);
    EXPECT_EQ(g->Hint(), "找到痛痛虫啦！");
    EXPECT_TRUE(game->cancerPicture->activeSelf());
    EXPECT_TRUE(g->win->activeSelf());
    EXPECT_TRUE(game->HasEnded());
    // It ends once: more scanning over the bug plays nothing more, and the game goes.
    g->Frames(30);
    finger.Release({0, 0});
    EXPECT_EQ(g->Played("胜利"), 1);
    g->Frames(kRemoval);
    EXPECT_EQ(g->world.Find("Canvas/MiniGameUI/MiniGame04Scan"), nullptr);
}

TEST_F(Scan, TheSolverWinsFromThePauseAndFromTheScan) {
    EXPECT_TRUE(Solve(*g, *game));
    EXPECT_TRUE(game->HasEnded());
    EXPECT_EQ(g->Played("胜利"), 1);
}

// ---- game 7: keeping still

TEST(FreezeCount, TheCountIsShownRoundedHalvesToEven) {
    const struct {
        float left;
        const char* shown;
    } cases[] = {{30, "30"},  {29.5f, "30"}, {28.5f, "28"}, {1.5f, "2"},
                 {0.5f, "0"}, {0.4f, "0"},   {-0.01f, "0"}};
    for (const auto& c : cases) EXPECT_EQ(MiniGame07Freeze::CountText(c.left), c.shown) << c.left;
}

struct Freeze : ::testing::Test {
    MiniGameTest::SoloGame g{"MiniGame07Freeze"};
    MiniGame07Freeze* game = g.Get<MiniGame07Freeze>();
    Finger finger{g};
    std::string Count() { return game->timeCountText->text; }
};

TEST_F(Freeze, ATouchRestartsTheCountOnEveryHeldFrameAndThirtyStillSecondsWin) {
    ASSERT_NE(game, nullptr);
    g.Frames(1);
    EXPECT_EQ(Count(), "30");
    const Vec2 butterfly = At(game->flyingThing.Get());
    g.Frames(25 * 60);  // 5 s left
    EXPECT_EQ(Count(), "5");
    EXPECT_NE(At(game->flyingThing.Get()), butterfly);  // it flies about meanwhile
    finger.Press({960, 300});
    g.Frames(2);  // three held frames
    EXPECT_EQ(g.Played("错误"), 3);
    EXPECT_EQ(g.Hint(), "不能动哦，失败了，得重来一次啦！");
    EXPECT_EQ(Count(), "30");
    finger.Release({960, 300});
    EXPECT_EQ(Count(), "30");
    g.Frames(29 * 60);
    EXPECT_FALSE(g.win->activeSelf());
    EXPECT_EQ(Count(), "1");
    g.Frames(62);
    EXPECT_TRUE(g.win->activeSelf());
    EXPECT_EQ(g.Hint(), "成功啦，小熊真棒。");
    EXPECT_EQ(Count(), "0");
    EXPECT_FALSE(game->flyingThing->activeSelf());
    EXPECT_EQ(g.Played("胜利"), 1);
    // Ended: a touch now restarts nothing.
    finger.Press({960, 300});
    finger.Release({960, 300});
    EXPECT_EQ(Count(), "0");
    EXPECT_EQ(g.Played("错误"), 3);
    EXPECT_EQ(g.Played("胜利"), 1);
    g.Frames(kRemoval);
    EXPECT_EQ(g.world.Find("Canvas/MiniGameUI/MiniGame07Freeze"), nullptr);
}

// ---- game 12: the port needle

struct Needle : ::testing::Test {
    MiniGameTest::SoloGame g{"MiniGame12Needle"};
    MiniGame12Needle* game = g.Get<MiniGame12Needle>();
    Finger finger{g};
    float Column() { return game->xBoundary->WorldPosition().x; }
    float Depth() { return game->yBoundary->WorldPosition().y; }
    float Lowest() { return game->yInsert->WorldPosition().y; }
    Vec2 Tip() { return At(game->needle.Get()); }
    Vec2 Grip() { return Engine::WidgetBoxOf(*game->needle).Centre(); }
    // Picks the needle up and carries it to the port column, above the skin.
    void CarryOverThePort() {
        finger.Press(Grip());
        finger.Move({Grip().x, Lowest() + 200});
        finger.Move({Column() - 20, Lowest() + 200});
        finger.Move({Column() - 40, Lowest() + 190});  // the next drag event sees it there
    }
};

TEST_F(Needle, LoweredOutsideThePortItIsPushedBackAboveTheSkin) {
    ASSERT_NE(game, nullptr);
    const float x = Tip().x - 100;
    finger.Press(Grip());
    finger.Move({x, Lowest() + 100});
    finger.Move({x, Lowest() - 200});  // carried below the skin, far from the port
    EXPECT_EQ(g.Played("错误"), 0);
    finger.Move({x - 10, Lowest() - 220});
    EXPECT_EQ(Tip(), (Vec2{x - 10, Lowest() + 10}));
    EXPECT_EQ(g.Played("错误"), 1);
    EXPECT_EQ(game->needleStates, "移动");
    EXPECT_EQ(g.Hint(), "请将港针插到港口里面吧！");
    finger.Release({x - 10, Lowest() - 220});
    EXPECT_FALSE(g.win->activeSelf());
}

TEST_F(Needle, OverThePortItOnlyGoesStraightDownAndInsertedItWinsOnTheNextDrag) {
    CarryOverThePort();
    EXPECT_EQ(game->needleStates, "插入");
    EXPECT_EQ(g.Played("点击"), 1);                // 正确
    finger.Move({Column() + 300, Lowest() + 50});  // sideways: it stays on the column
    EXPECT_EQ(Tip(), (Vec2{Column(), Lowest() + 50}));
    finger.Move({Column() - 200, Depth() + 5});
    EXPECT_EQ(Tip(), (Vec2{Column(), Depth() + 5}));
    EXPECT_EQ(game->needleStates, "插入");
    finger.Move({Column(), Depth() - 30});
    EXPECT_EQ(game->needleStates, "完成");
    EXPECT_FALSE(g.win->activeSelf());
    finger.Move({Column(), Depth() - 50});
    EXPECT_EQ(Tip(), (Vec2{Column(), Depth()}));
    EXPECT_TRUE(g.win->activeSelf());
    EXPECT_EQ(g.Played("胜利"), 1);
    // Ended: the needle moves no more and nothing plays again.
    finger.Move({Column() + 100, Depth() + 300});
    finger.Release({Column() + 100, Depth() + 300});
    EXPECT_EQ(Tip(), (Vec2{Column(), Depth()}));
    EXPECT_EQ(g.Played("胜利"), 1);
    g.Frames(kRemoval);
    EXPECT_EQ(g.world.Find("Canvas/MiniGameUI/MiniGame12Needle"), nullptr);
}

TEST_F(Needle, AFingerThatPushesItInAndLiftsWinsWithoutAnotherDrag) {
    CarryOverThePort();
    finger.Move({Column(), Depth() - 30});
    ASSERT_EQ(game->needleStates, "完成");
    finger.Release({Column(), Depth() - 30});
    EXPECT_TRUE(g.win->activeSelf());
    EXPECT_EQ(Tip(), (Vec2{Column(), Depth()}));
    EXPECT_EQ(g.Played("胜利"), 1);
}

TEST_F(Needle, ATapOnThePortSaysWhichOneIsTheNeedle) {
    const Vec2 port = Engine::WidgetBoxOf(*g.Find("Port")).Centre();
    g.world.Tap(port, 1);
    EXPECT_EQ(g.Played("错误"), 1);
    EXPECT_EQ(g.Hint(), "这个是港口，右上面那个是港针。");
    EXPECT_EQ(game->needleStates, "移动");
    // The solver wins from there, and after a wrong push too.
    finger.Press(Grip());
    finger.Move({Tip().x, Lowest() - 100});
    finger.Release({Tip().x, Lowest() - 100});
    EXPECT_TRUE(Solve(g, *game));
    EXPECT_TRUE(g.win->activeSelf());
}

// ---- game 21: the map puzzle

struct MapPuzzle : ::testing::Test {
    Seeded seeded{21};
    std::unique_ptr<MiniGameTest::SoloGame> g =
        std::make_unique<MiniGameTest::SoloGame>("MiniGame21Map");
    MiniGame21Map* game = g->Get<MiniGame21Map>();
    Finger finger{*g};

    DragMapFragment& Piece(int i) { return *game->maps[i]->GetComponent<DragMapFragment>(); }
    Vec2 PieceAt(int i) { return At(game->maps[i].Get()); }
    Vec2 PlaceOf(int i) { return At(Piece(i).theMatchPos.Get()); }
    // A point where piece i is the topmost thing under the finger (the scattered pieces
    // overlap), as a child grabs a piece by a corner that shows.
    Vec2 Grab(int i) {
        const Engine::Rect box = Engine::WidgetBoxOf(*game->maps[i]).rect;
        for (int row = 4; row >= 0; --row)
            for (int col = 0; col < 9; ++col) {
                const Vec2 p{box.x + box.w * (col + 0.5f) / 9,
                             box.y + box.h * (row * 2 + 0.5f) / 9};
                if (Engine::UIEventSystem::Raycast(g->world.Scene(), p) == game->maps[i].Get())
                    return p;
            }
        ADD_FAILURE() << "piece " << i << " is covered all over";
        return PieceAt(i);
    }
    // Picks piece i up and puts it down at `to`.
    void Put(int i, Vec2 to) { finger.Drag(Grab(i), to); }
    bool Placed(int i) { return game->matchBools[i]; }
};

TEST_F(MapPuzzle, ThePiecesLieScatteredInTheAreaAndTheSeedGivesTheSamePlaces) {
    ASSERT_NE(game, nullptr);
    g->Frames(1);
    ASSERT_EQ(game->maps.size(), 6u);
    ASSERT_EQ(game->matchBools, std::vector<bool>(6, false));
    const float x0 = game->randomPoses[0]->WorldPosition().x,
                x1 = game->randomPoses[1]->WorldPosition().x;
    const float y0 = game->randomPoses[2]->WorldPosition().y,
                y1 = game->randomPoses[3]->WorldPosition().y;
    std::vector<Vec2> first;
    for (int i = 0; i < 6; ++i) {
        const Vec2 p = PieceAt(i);
        EXPECT_TRUE(p.x >= std::min(x0, x1) && p.x <= std::max(x0, x1)) << i;
        EXPECT_TRUE(p.y >= std::min(y0, y1) && p.y <= std::max(y0, y1)) << i;
        first.push_back(p);
    }
    g.reset();
    Engine::Random::Seed(21);
    MiniGameTest::SoloGame again{"MiniGame21Map"};
    auto* replayed = again.Get<MiniGame21Map>();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(At(replayed->maps[i].Get()), first[i]) << i;
}

TEST_F(MapPuzzle, APieceSnapsWithinTheGapOnBothAxesAndNotBeyond) {
    g->Frames(1);
    const float gap = Piece(0).gap;
    const struct {
        Vec2 off;
        bool placed;
    } cases[] = {{{0, 0}, true},           {{gap, -gap}, true},     {{gap + 5, 0}, false},
                 {{0, -(gap + 5)}, false}, {{-(gap - 1), 3}, true}, {{25 + gap, 25 + gap}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.off.x << "," << c.off.y);
        Put(0, PlaceOf(0) + c.off);
        EXPECT_EQ(Placed(0), c.placed);
        EXPECT_EQ(PieceAt(0), c.placed ? PlaceOf(0) : PlaceOf(0) + c.off);
        EXPECT_FALSE(Piece(0).isDrag);
    }
    EXPECT_FALSE(g->win->activeSelf());
}

TEST_F(MapPuzzle, TheLastPieceOffByMoreThanTheGapDoesNotWinAndSnappedItWinsOnce) {
    g->Frames(1);
    for (int i = 0; i < 5; ++i) Put(i, PlaceOf(i) + Vec2{3, -4});
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Placed(i)) << i;
    Put(5, PlaceOf(5) + Vec2{Piece(5).gap + 5, 0});
    EXPECT_FALSE(g->win->activeSelf());
    EXPECT_EQ(g->Played("胜利"), 0);
    // A placed piece dragged away counts as loose again.
    Put(2, {400, 500});
    EXPECT_FALSE(Placed(2));
    Put(2, PlaceOf(2));
    Put(5, PlaceOf(5) + Vec2{0, 10});
    EXPECT_TRUE(g->win->activeSelf());
    EXPECT_EQ(g->Played("胜利"), 1);
    // Ended: a piece is picked up no more, and nothing wins again.
    const Vec2 placed = PieceAt(1);
    Put(1, {300, 300});
    EXPECT_EQ(PieceAt(1), placed);
    EXPECT_EQ(g->Played("胜利"), 1);
    g->Frames(kRemoval);
    EXPECT_EQ(g->world.Find("Canvas/MiniGameUI/MiniGame21Map"), nullptr);
}

TEST_F(MapPuzzle, AReleaseOverNothingOrOffTheScreenLeavesThePieceWhollyOnItAndFree) {
    g->Frames(1);
    // Over nothing: it lies where it was let go, and the pointer does not take it along.
    Put(0, {700, 980});
    const Vec2 left = PieceAt(0);
    EXPECT_EQ(left, (Vec2{700, 1080 - 160}));  // kept wholly on the screen
    finger.Move({200, 200});
    finger.Press({1500, 200});
    finger.Move({1400, 250});
    finger.Release({1400, 250});
    EXPECT_EQ(PieceAt(0), left);
    EXPECT_FALSE(Piece(0).isDrag);
    // Slid off a corner of the window (the backend holds the pointer at the canvas edge).
    Put(1, {0, 0});
    const Engine::Rect box = Engine::WidgetBoxOf(*game->maps[1]).rect;
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    // A piece told to follow with no finger down lets go on the next frame.
    Piece(2).FollowMouse();
    g->Frames(1);
    EXPECT_FALSE(Piece(2).isDrag);
    EXPECT_TRUE(Solve(*g, *game));
    EXPECT_TRUE(g->win->activeSelf());
}

TEST_F(MapPuzzle, APieceDroppedOnAPlaceAnotherHoldsIsNeverHiddenAndTheGameIsStillWon) {
    g->Frames(1);
    // Piece 1 on its place, piece 2 dropped on that same place: 2 lies above, loose.
    Put(0, PlaceOf(0));
    Put(1, PlaceOf(0));
    EXPECT_TRUE(Placed(0));
    EXPECT_FALSE(Placed(1));
    EXPECT_GT(game->maps[1]->SiblingIndex(), game->maps[0]->SiblingIndex());
    EXPECT_EQ(Engine::UIEventSystem::Raycast(g->world.Scene(), PlaceOf(0)), game->maps[1].Get());
    // Piece 3 dropped loose on piece 4's place, then piece 4 snapped in over it: piece 3 is
    // pushed back out to the scatter area instead of lying hidden under it.
    Put(2, PlaceOf(3));
    Put(3, PlaceOf(3));
    EXPECT_TRUE(Placed(3));
    const Vec2 pushed = PieceAt(2);
    const float x0 = game->randomPoses[0]->WorldPosition().x,
                x1 = game->randomPoses[1]->WorldPosition().x;
    EXPECT_TRUE(pushed.x >= x0 && pushed.x <= x1) << pushed.x;
    EXPECT_EQ(Engine::UIEventSystem::Raycast(g->world.Scene(), pushed), game->maps[2].Get());
    EXPECT_TRUE(Solve(*g, *game));
    EXPECT_TRUE(g->win->activeSelf());
    EXPECT_EQ(g->Played("胜利"), 1);
}

TEST_F(MapPuzzle, ASecondCopyStartedWhileOneRunsGoesAndThePiecesKeepReachingTheFirst) {
    g->Frames(1);
    auto* menu = MiniGameChoiceCtrl::Instance();
    for (const Engine::ObjectRef& prefab : menu->prefabInOrder)
        if (prefab && prefab->name == "MiniGame21Map") menu->SoloMiniGame(prefab.Get());
    g->Frames(2);
    int copies = 0;
    for (const auto& child : g->world.Find("Canvas/MiniGameUI")->Children())
        copies += child->name == "MiniGame21Map";
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(MiniGame21Map::Instance(), game);
    EXPECT_TRUE(Solve(*g, *game));
    EXPECT_TRUE(g->win->activeSelf());
}

// ---- FollowMouse

TEST(FollowMouseTest, ItsObjectIsAtThePointerEveryFrame) {
    MiniGameTest::SoloGame g{"MiniGame03Fluid"};
    Engine::SceneObject* bear = g.Find("Bear");
    bear->AddComponent<FollowMouse>();
    for (Vec2 at : {Vec2{100, 200}, Vec2{1800, 1000}}) {
        g.world.Hover(at);
        EXPECT_EQ(At(bear), at);
    }
}

}  // namespace
