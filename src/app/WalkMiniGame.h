#pragma once
// The walker's one hook for mini-games: a player that wins the game on the screen
// through real input (the session's replay steps), the way a child would, and says
// whether it could. A game no player can win is a place the story cannot leave.
//
// Until every game has a solver of its own, ShippedMiniGames() plays the games of the
// chapter by reading their controls: the blood test (MiniGame01Blood) taps its tools in
// turn until the finger close-up shows, then holds the press area until the tube is full.

#include <functional>

namespace Engine {
class SceneObject;
}

namespace App {

class WalkSession;

// `game` is the root of the game's copy under Canvas/MiniGameUI. True once the game has
// ended (it then hands the story back by itself); false when it cannot be played.
using MiniGamePlayer = std::function<bool(WalkSession& session, Engine::SceneObject& game)>;

MiniGamePlayer ShippedMiniGames();

// The blood test: the right tool, then the hold. False when no tool opens the close-up.
bool PlayBloodTest(WalkSession& session, Engine::SceneObject& game);

}  // namespace App
