#pragma once
// Solvers: for a running mini-game, the moves that win it from where it stands (a story
// walker and the tests' child player use them). Each game registers its solver beside
// itself, by its class name:
//
//     const bool kSolver = RegisterSolver("MiniGame03Fluid", &SolveFluid);
//
//     GameMoves moves = SolveMiniGame(*game);   // e.g. {Tap "Tools/耦合剂"}
//     GameMovePlayer player(game->Object(), moves);
//     while (player.Feed(1.0f / 60)) scene.Step(1.0f / 60);
//
// The helpers find a game's widgets by what they are bound to, so a solver does not
// depend on the template's layout or names.

#include <string>
#include <string_view>

#include "minigames/GameMove.h"
#include "minigames/MiniGameBase.h"

namespace Engine {
class SceneObject;
}

namespace ViewCtrl::MiniGames {

using Solver = GameMoves (*)(const MiniGameBase& game);

// Registers `solver` for the game class `className`; returns true (for a static).
bool RegisterSolver(std::string_view className, Solver solver);

// The moves that win `game` from its present state; none, with a log line, for a game
// with no solver, a game that has ended, or a template without what the solver needs.
GameMoves SolveMiniGame(const MiniGameBase& game);

// ---- for solvers

// The path of `object` from `root` ("Tools/锤子"); "." for the root itself.
std::string PathUnder(const Engine::SceneObject& root, const Engine::SceneObject& object);

// The first active object under `root` whose Button calls `operation` on `game` with the
// string argument `argument` (any argument, or none, when `argument` is empty).
const Engine::SceneObject* FindClickTarget(const MiniGameBase& game, std::string_view operation,
                                           std::string_view argument = {});

// The same, shown or not (a button the game shows later, such as after its intro).
const Engine::SceneObject* FindClickTarget(const MiniGameBase& game, std::string_view operation,
                                           std::string_view argument, bool evenHidden);

// The first object under `root` (shown or not) whose PointerBindings call `operation` on
// `game` when pressed.
const Engine::SceneObject* FindPressTarget(const MiniGameBase& game, std::string_view operation);

}  // namespace ViewCtrl::MiniGames
