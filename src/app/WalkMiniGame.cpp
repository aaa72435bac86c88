#include "app/WalkMiniGame.h"

#include <algorithm>
#include <cmath>

#include "app/WalkSession.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/UIRect.h"
#include "minigames/MiniGameSolver.h"

namespace App {

namespace {
using ViewCtrl::MiniGames::GameMove;
using ViewCtrl::MiniGames::MiniGameBase;

constexpr int kSettle = 20;     // frames before a tap or a press, past the game's own cool-downs
constexpr int kMostRounds = 8;  // a solver answers from where the game stands; ask again
constexpr float kFrame = 1.0f / 60;

MiniGameBase* Rules(const Engine::ObjectRef& game) {
    return game ? game->GetComponentInChildren<MiniGameBase>(true) : nullptr;
}

bool Over(const Engine::ObjectRef& game) {
    if (!game || game->IsDestroying() || !game->activeInHierarchy()) return true;
    MiniGameBase* rules = Rules(game);
    return !rules || rules->HasEnded();
}

// Where the move's target is on the screen; none when it is gone or hidden.
bool TargetOf(const Engine::ObjectRef& game, const GameMove& move, Engine::Vec2& at) {
    Engine::SceneObject* target = game ? game->Find(move.target) : nullptr;
    if (!target || !target->activeInHierarchy()) {
        Engine::Log::Write("walk: " + (game ? game->name : std::string("the game")) +
                           " has no shown \"" + move.target + "\" to play on");
        return false;
    }
    at = Engine::WidgetBoxOf(*target).Centre();
    return true;
}

// Plays one round of the solver's moves; false when a move cannot be played.
bool PlayMoves(WalkSession& session, const Engine::ObjectRef& game,
               const ViewCtrl::MiniGames::GameMoves& moves) {
    Engine::Vec2 finger{};  // where the last move left the pointer
    for (const GameMove& move : moves) {
        if (Over(game)) return true;
        Engine::Vec2 at;
        switch (move.kind) {
            case GameMove::Kind::Tap: {
                session.Wait(kSettle);
                if (!TargetOf(game, move, at)) return false;
                // By its path where one word names it: the thing may move before the tap.
                const std::string path = game->Find(move.target)->Path();
                if (path.find_first_of(" \t#") == std::string::npos)
                    session.TapOn(path);
                else
                    session.Tap(at);
                finger = at;
                break;
            }
            case GameMove::Kind::Press:
                session.Wait(kSettle);
                if (!TargetOf(game, move, at)) return false;
                session.Press(at);
                finger = at;
                break;
            case GameMove::Kind::Release:
                session.Release();
                break;
            case GameMove::Kind::Wait:
                session.Wait(static_cast<int>(std::ceil(move.seconds / kFrame)));
                break;
            case GameMove::Kind::Drag: {
                at = {};
                if (!move.target.empty() && !TargetOf(game, move, at)) return false;
                at = at + move.point;
                const int frames = std::max(1, static_cast<int>(std::ceil(move.seconds / kFrame)));
                for (int i = 1; i <= frames; ++i)
                    session.Move(finger + (at - finger) * (static_cast<float>(i) / frames));
                finger = at;
                break;
            }
        }
    }
    return true;
}
}  // namespace

MiniGamePlayer SolverPlayer() {
    return [](WalkSession& session, Engine::SceneObject& root) {
        Engine::ObjectRef game(&root);
        for (int round = 0; round < kMostRounds && !Over(game); ++round) {
            MiniGameBase* rules = Rules(game);
            ViewCtrl::MiniGames::GameMoves moves = ViewCtrl::MiniGames::SolveMiniGame(*rules);
            if (moves.empty() || !PlayMoves(session, game, moves)) break;
            session.Wait(kSettle);
        }
        return Over(game);
    };
}

}  // namespace App
