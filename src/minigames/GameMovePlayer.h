#pragma once
// GameMovePlayer: plays a game's moves (GameMove) on the real game, frame by frame,
// through the pointer: each move's target is pressed or released at the centre of its
// widget on screen, as a child's finger would. It runs in the real program as in tests:
// call Feed once a frame, after the frame's input edges are cleared and before the
// scene steps.
//
//     GameMovePlayer player(game->Object(), SolveMiniGame(*game));
//     while (player.Feed(dt)) { ...step the frame... }

#include <cstddef>
#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "minigames/GameMove.h"

namespace ViewCtrl::MiniGames {

class GameMovePlayer {
  public:
    GameMovePlayer(Engine::SceneObject* gameRoot, GameMoves moves);

    // Feeds this frame's pointer input for the move under way; `frameSeconds` is the
    // frame's length. False once every move is played, or when it cannot go on (the game
    // is gone, a target is missing or hidden: logged, and Problem() says why).
    bool Feed(float frameSeconds);

    bool Done() const { return next_ >= moves_.size() || !problem_.empty(); }
    const std::string& Problem() const { return problem_; }

  private:
    bool TargetPosition(const GameMove& move, Engine::Vec2& at);
    void Stop(std::string why);

    Engine::ObjectRef root_;
    GameMoves moves_;
    std::size_t next_ = 0;  // the move under way
    int frame_ = 0;         // frames of it played
    float waited_ = 0;      // seconds of a Wait played
    Engine::Vec2 at_{};     // where the pointer is
    std::string problem_;
};

}  // namespace ViewCtrl::MiniGames
