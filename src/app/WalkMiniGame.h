#pragma once
// The walker's one hook for mini-games: a player that wins the game on the screen
// through real input (the session's replay steps), the way a child would, and says
// whether it could. A game no player can win is a place the story cannot leave.
//
// SolverPlayer() plays each game by its own solver (minigames/MiniGameSolver.h): the
// solver's moves become the session's taps, presses, releases and waits at each
// target's place on the screen, so the route stays a replay an author can play.

#include <functional>

namespace Engine {
class SceneObject;
}

namespace App {

class WalkSession;

// `game` is the root of the game's copy under Canvas/MiniGameUI. True once the game has
// ended (it then hands the story back by itself); false when it cannot be played.
using MiniGamePlayer = std::function<bool(WalkSession& session, Engine::SceneObject& game)>;

// Every game with a solver; a game without one cannot be played.
MiniGamePlayer SolverPlayer();

}  // namespace App
