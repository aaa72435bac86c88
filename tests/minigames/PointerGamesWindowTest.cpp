// Games 4 and 21 played through the window backend, as the pointer reaches them from a real
// window: mouse and touch, in a window scaled to 1280 x 720 and in one letterboxed to
// 1000 x 1000. The games measure in canvas pixels, so the same moves win in every window;
// and the window's own bad input (a button let go outside it, the focus lost, a second
// finger) leaves nothing stuck to the pointer.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "ShippedGamesPack.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/UIEventSystem.h"
#include "engine/UIRect.h"
#include "engine/sdl/Letterbox.h"
#include "minigames/GameMovePlayer.h"
#include "minigames/MiniGame04Scan.h"
#include "minigames/MiniGame21Map.h"
#include "minigames/MiniGameChoiceCtrl.h"
#include "minigames/MiniGameSolver.h"

namespace {

using Engine::Vec2;
using ViewCtrl::MiniGames::GameMove;
using ViewCtrl::MiniGames::GameMovePlayer;
using ViewCtrl::MiniGames::GameMoves;
using ViewCtrl::MiniGames::MiniGameBase;

constexpr float kFrame = 1.0f / 60;

struct Window {
    const char* name;
    int width, height;
    bool touch;
};

const Window kWindows[] = {{"scaled 1280x720, mouse", 1280, 720, false},
                           {"scaled 1280x720, touch", 1280, 720, true},
                           {"letterboxed 1000x1000, mouse", 1000, 1000, false},
                           {"letterboxed 1000x1000, touch", 1000, 1000, true}};

void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// The window's pointer: canvas pixels turned into the window's own events, mouse (whole
// window pixels) or one finger (fractions of the window).
struct WindowPointer {
    Window window;
    bool held = false;

    Vec2 WindowPoint(Vec2 canvas) const {
        const Engine::WindowRect v = Engine::CanvasViewport(
            {static_cast<float>(window.width), static_cast<float>(window.height)});
        return {v.x + canvas.x / Engine::kCanvasWidth * v.w,
                v.y + (Engine::kCanvasHeight - canvas.y) / Engine::kCanvasHeight * v.h};
    }
    void Feed(GameMovePlayer::Pointer what, Vec2 canvas) { FeedWindow(what, WindowPoint(canvas)); }
    // A point given in window pixels, which may lie outside the picture or the window.
    void FeedWindow(GameMovePlayer::Pointer what, Vec2 at, SDL_FingerID finger = 1) {
        using P = GameMovePlayer::Pointer;
        SDL_Event e{};
        if (window.touch) {
            e.type = what == P::Press  ? SDL_FINGERDOWN
                     : what == P::Move ? SDL_FINGERMOTION
                                       : SDL_FINGERUP;
            e.tfinger.fingerId = finger;
            e.tfinger.x = at.x / window.width;
            e.tfinger.y = at.y / window.height;
        } else if (what == P::Move) {
            e.type = SDL_MOUSEMOTION;
            e.motion.x = static_cast<int>(std::lround(at.x));
            e.motion.y = static_cast<int>(std::lround(at.y));
            e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        } else {
            e.type = what == P::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(std::lround(at.x));
            e.button.y = static_cast<int>(std::lround(at.y));
        }
        if (what == P::Press) held = true;
        if (what == P::Release) held = false;
        Push(e);
    }
};

// One shipped game in solo mode in a window of the given size; frames pump the window's events.
struct WindowGame {
    WindowGame(const Window& window, const std::string& name, unsigned seed)
        : world((Engine::Random::Seed(seed), MiniGameTest::ShippedGamesPack()),
                Engine::SdlPlatformOptions{.windowWidth = window.width,
                                           .windowHeight = window.height}),
          pointer{window} {
        world.Frames(3);
        world.Tap(960, 280, 3);  // the main menu's 小游戏
        auto* menu = ViewCtrl::MiniGames::MiniGameChoiceCtrl::Instance();
        if (!menu) return;
        for (const Engine::ObjectRef& prefab : menu->prefabInOrder)
            if (prefab && prefab->name == name) menu->SoloMiniGame(prefab.Get());
        root = world.Find("Canvas/MiniGameUI/" + name);
        if (root) game = root->GetComponent<MiniGameBase>();
    }
    void Frame() {
        world.Frame([&] { world.Platform().PumpEvents(); });
    }
    // Plays `moves` through the window; true when all were played.
    bool Play(const GameMoves& moves) {
        GameMovePlayer player(root, moves);
        player.FeedPointerThrough(
            [&](GameMovePlayer::Pointer what, Vec2 at) { pointer.Feed(what, at); });
        bool more = true;
        for (int frames = 0; more && frames < 2000; ++frames)
            world.Frame([&] {
                more = player.Feed(kFrame);
                world.Platform().PumpEvents();
            });
        world.Frames(3);
        EXPECT_EQ(player.Problem(), "");
        return player.Done();
    }
    // A point where `object` is the topmost thing under the finger.
    Vec2 Grab(Engine::SceneObject* object) {
        const Engine::Rect box = Engine::WidgetBoxOf(*object).rect;
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col < 9; ++col) {
                const Vec2 p{box.x + box.w * (col + 0.5f) / 9, box.y + box.h * (row + 0.5f) / 9};
                if (Engine::UIEventSystem::Raycast(world.Scene(), p) == object) return p;
            }
        ADD_FAILURE() << object->name << " is covered all over";
        return Engine::WidgetBoxOf(*object).Centre();
    }

    TestWorld world;
    WindowPointer pointer;
    Engine::SceneObject* root = nullptr;
    MiniGameBase* game = nullptr;
};

std::string Describe(const GameMoves& moves) {
    std::ostringstream out;
    for (const GameMove& m : moves)
        out << static_cast<int>(m.kind) << " " << m.target << " " << m.seconds << " " << m.point.x
            << "," << m.point.y << "\n";
    return out.str();
}

Vec2 At(const Engine::SceneObject* o) {
    const Engine::Vec3 p = o->WorldPosition();
    return {p.x, p.y};
}

TEST(PointerGamesInAWindow, GamesFourAndTwentyOneAreWonWithTheSameMovesInEveryWindow) {
    const struct {
        const char* name;
        unsigned seed;
    } games[] = {{"MiniGame04Scan", 5}, {"MiniGame21Map", 6}};
    for (const auto& played : games) {
        std::string first;
        for (const Window& window : kWindows) {
            SCOPED_TRACE(std::string(played.name) + " in a window " + window.name);
            WindowGame g(window, played.name, played.seed);
            ASSERT_NE(g.game, nullptr);
            const GameMoves moves = ViewCtrl::MiniGames::SolveMiniGame(*g.game);
            ASSERT_FALSE(moves.empty());
            if (first.empty()) first = Describe(moves);
            EXPECT_EQ(Describe(moves), first);
            EXPECT_TRUE(g.Play(moves));
            EXPECT_TRUE(g.game->HasEnded());
            EXPECT_TRUE(g.root->Find("WinSign")->activeSelf());
        }
    }
}

TEST(PointerGamesInAWindow, ADragThatLeavesTheWindowAndLetsGoOutsideLeavesNothingStuck) {
    for (const Window& window : kWindows) {
        if (window.touch) continue;  // a finger that leaves the screen lifts there
        SCOPED_TRACE(window.name);
        using P = GameMovePlayer::Pointer;
        // Game 4: the doctor, carried off the left of the window, stops at the screen's edge;
        // the button let go out there is seen at the next motion, and the doctor stays.
        {
            WindowGame g(window, "MiniGame04Scan", 3);
            auto* scan = static_cast<ViewCtrl::MiniGames::MiniGame04Scan*>(g.game);
            g.world.Frames(200);
            ASSERT_EQ(scan->scanState, "扫描");
            g.pointer.Feed(P::Press, At(scan->doctorOrigin.Get()));
            g.Frame();
            g.pointer.FeedWindow(P::Move, {-60, window.height / 2.0f});
            g.Frame();
            EXPECT_EQ(scan->doctorOrigin->WorldPosition().x, 0);
            g.pointer.held = false;  // let go outside: the window hears no release
            g.pointer.FeedWindow(P::Move, g.pointer.WindowPoint({900, 300}));
            g.Frame();
            EXPECT_FALSE(Engine::Input::PointerHeld());
            EXPECT_EQ(scan->doctorOrigin->WorldPosition().x, 0);
            EXPECT_TRUE(g.Play(ViewCtrl::MiniGames::SolveMiniGame(*g.game)));
            EXPECT_TRUE(g.game->HasEnded());
        }
        // Game 21: a piece let go outside the window, and one held while the window loses
        // the focus, are put down and follow no more.
        {
            WindowGame g(window, "MiniGame21Map", 8);
            auto* map = static_cast<ViewCtrl::MiniGames::MiniGame21Map*>(g.game);
            Engine::SceneObject* piece = map->maps[0].Get();
            auto* drag = piece->GetComponent<ViewCtrl::MiniGames::DragMapFragment>();
            g.pointer.Feed(P::Press, g.Grab(piece));
            g.Frame();
            ASSERT_TRUE(drag->isDrag);
            g.pointer.FeedWindow(P::Move, {window.width + 80.0f, 20});
            g.Frame();
            g.pointer.held = false;
            g.pointer.FeedWindow(P::Move, g.pointer.WindowPoint({500, 500}));
            g.Frame();
            EXPECT_FALSE(drag->isDrag);
            const Engine::Rect box = Engine::WidgetBoxOf(*piece).rect;
            EXPECT_LE(box.x + box.w, Engine::kCanvasWidth + 0.01f);  // wholly on the screen
            EXPECT_LE(box.y + box.h, Engine::kCanvasHeight + 0.01f);
            const Vec2 left = At(piece);
            g.pointer.FeedWindow(P::Move, g.pointer.WindowPoint({700, 400}));
            g.Frame();
            EXPECT_EQ(At(piece), left);

            Engine::SceneObject* other = map->maps[1].Get();
            auto* otherDrag = other->GetComponent<ViewCtrl::MiniGames::DragMapFragment>();
            g.pointer.Feed(P::Press, g.Grab(other));
            g.Frame();
            ASSERT_TRUE(otherDrag->isDrag);
            SDL_Event focus{};
            focus.type = SDL_WINDOWEVENT;
            focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            Push(focus);
            g.Frame();
            EXPECT_FALSE(otherDrag->isDrag);
            EXPECT_FALSE(Engine::Input::PointerHeld());
            g.pointer.held = false;
            EXPECT_TRUE(g.Play(ViewCtrl::MiniGames::SolveMiniGame(*g.game)));
            EXPECT_TRUE(g.game->HasEnded());
        }
    }
}

TEST(PointerGamesInAWindow, TwoFingersAtOnceMoveOnlyThePieceOfTheFirst) {
    using P = GameMovePlayer::Pointer;
    const Window window = kWindows[3];  // letterboxed, touch
    WindowGame g(window, "MiniGame21Map", 9);
    auto* map = static_cast<ViewCtrl::MiniGames::MiniGame21Map*>(g.game);
    Engine::SceneObject* first = map->maps[2].Get();
    Engine::SceneObject* second = map->maps[4].Get();
    const Vec2 secondAt = At(second);
    g.pointer.FeedWindow(P::Press, g.pointer.WindowPoint(g.Grab(first)), 1);
    g.pointer.FeedWindow(P::Press, g.pointer.WindowPoint(g.Grab(second)), 2);
    g.Frame();
    const Engine::Vec3 place =
        first->GetComponent<ViewCtrl::MiniGames::DragMapFragment>()->theMatchPos->WorldPosition();
    for (int i = 1; i <= 5; ++i) {
        g.pointer.FeedWindow(P::Move, g.pointer.WindowPoint({place.x, place.y - 100.0f + 20 * i}),
                             1);
        g.pointer.FeedWindow(P::Move, g.pointer.WindowPoint({100, 100.0f + 30 * i}), 2);
        g.Frame();
    }
    g.pointer.FeedWindow(P::Release, g.pointer.WindowPoint({100, 250}),
                         2);  // the second lifts first
    g.Frame();
    EXPECT_TRUE(first->GetComponent<ViewCtrl::MiniGames::DragMapFragment>()->isDrag);
    g.pointer.FeedWindow(P::Release, g.pointer.WindowPoint({place.x, place.y}), 1);
    g.Frame();
    EXPECT_FALSE(first->GetComponent<ViewCtrl::MiniGames::DragMapFragment>()->isDrag);
    EXPECT_TRUE(map->matchBools[2]);
    EXPECT_EQ(At(second), secondAt);  // the second finger moved nothing
    EXPECT_FALSE(second->GetComponent<ViewCtrl::MiniGames::DragMapFragment>()->isDrag);
    g.pointer.held = false;
    EXPECT_TRUE(g.Play(ViewCtrl::MiniGames::SolveMiniGame(*g.game)));
    EXPECT_TRUE(g.game->HasEnded());
}

}  // namespace
