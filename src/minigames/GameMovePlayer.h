#pragma once
// GameMovePlayer: plays a game's moves (GameMove) on the real game, frame by frame,
// through the pointer: each move's target is pressed or released at the centre of its
// widget on screen, as a child's finger would, and a drag slides the finger there over
// the move's frames. It runs in the real program as in tests: call Feed once a frame,
// after the frame's input edges are cleared and before the scene steps.
//
//     GameMovePlayer player(game->Object(), SolveMiniGame(*game));
//     while (player.Feed(dt)) { ...step the frame... }
//
// The pointer goes to Engine::Input by default; FeedPointerThrough sends it elsewhere
// (a test feeds it to a window backend, to play the same moves in a window of any size).

#include <cstddef>
#include <functional>
#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "minigames/GameMove.h"

namespace ViewCtrl::MiniGames {

class GameMovePlayer {
  public:
    enum class Pointer { Press, Move, Release };
    // Receives the player's pointer, in canvas pixels.
    using PointerFeed = std::function<void(Pointer, Engine::Vec2)>;

    GameMovePlayer(Engine::SceneObject* gameRoot, GameMoves moves);

    // Feeds this frame's pointer input for the move under way; `frameSeconds` is the
    // frame's length. False once every move is played, or when it cannot go on (the game
    // is gone, a target is missing or hidden: logged, and Problem() says why).
    bool Feed(float frameSeconds);

    // Sends the pointer to `feed` instead of Engine::Input.
    void FeedPointerThrough(PointerFeed feed) { feed_ = std::move(feed); }

    bool Done() const { return next_ >= moves_.size() || !problem_.empty(); }
    const std::string& Problem() const { return problem_; }

  private:
    bool TargetPosition(const GameMove& move, Engine::Vec2& at);
    void Send(Pointer what, Engine::Vec2 at);
    void Stop(std::string why);

    Engine::ObjectRef root_;
    GameMoves moves_;
    PointerFeed feed_;
    std::size_t next_ = 0;  // the move under way
    int frame_ = 0;         // frames of it played
    float waited_ = 0;      // seconds of a Wait played
    Engine::Vec2 at_{};     // where the pointer is
    Engine::Vec2 from_{};   // where a drag began
    Engine::Vec2 to_{};     // where a drag ends
    int dragFrames_ = 0;    // the frames a drag takes
    std::string problem_;
};

}  // namespace ViewCtrl::MiniGames
