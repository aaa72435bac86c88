/*
 * Turns a list of moves into pointer events, at most one per Feed call. Feed takes the move under
 * way, works out where the pointer goes, sends it through Send and advances the counters; a
 * failure goes through Stop, after which Done stays true. The pointer's position is kept between
 * moves, so a drag starts where the move before it left the finger.
 */
#include "minigames/GameMovePlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/UIRect.h"

namespace ViewCtrl::MiniGames {

GameMovePlayer::GameMovePlayer(Engine::SceneObject* gameRoot, GameMoves moves)
    : root_(gameRoot), moves_(std::move(moves)) {}

void GameMovePlayer::Send(Pointer what, Engine::Vec2 at) {
    if (feed_) {
        feed_(what, at);
        return;
    }
    switch (what) {
        case Pointer::Press:
            Engine::Input::PointerPress(at);
            break;
        case Pointer::Move:
            Engine::Input::PointerMove(at);
            break;
        case Pointer::Release:
            Engine::Input::PointerRelease(at);
            break;
    }
}

void GameMovePlayer::Stop(std::string why) {
    problem_ = std::move(why);
    Engine::Log::Write("GameMovePlayer: " + problem_);
}

// Writes `at` only on success. On failure the player has already been stopped with a reason, so
// the caller just returns false.
bool GameMovePlayer::TargetPosition(const GameMove& move, Engine::Vec2& at) {
    Engine::SceneObject* target = root_->Find(move.target);
    if (!target) {
        Stop(root_->name + " has no \"" + move.target + "\" to play on");
        return false;
    }
    if (!target->activeInHierarchy()) {
        Stop(root_->name + "/" + move.target + " is not shown");
        return false;
    }
    at = Engine::WidgetBoxOf(*target).Centre();
    return true;
}

bool GameMovePlayer::Feed(float frameSeconds) {
    if (Done()) return false;
    const GameMove& move = moves_[next_];
    if (!root_) {
        // A game may end on the press of its last tap and go at once (the meal game):
        // the finger still lifts, and that is the end of the moves.
        if (move.kind == GameMove::Kind::Tap && frame_ > 0 && next_ + 1 == moves_.size()) {
            // The target can no longer be looked up, so the finger lifts at the point kept from
            // the press.
            Send(Pointer::Release, at_);
            ++next_;
            frame_ = 0;
            return true;
        }
        Stop("the game is gone");
        return false;
    }
    bool finished = true;
    switch (move.kind) {
        case GameMove::Kind::Tap:
            // The press leaves the move unfinished, so the next call finds frame_ at 1 and
            // releases at the same point, even if the target has moved or been hidden since.
            if (frame_ == 0) {
                if (!TargetPosition(move, at_)) return false;
                Send(Pointer::Press, at_);
                finished = false;
            } else {
                Send(Pointer::Release, at_);
            }
            break;
        case GameMove::Kind::Press:
            if (!TargetPosition(move, at_)) return false;
            Send(Pointer::Press, at_);
            break;
        case GameMove::Kind::Release:
            // Over the target when it is still there; where the finger is otherwise.
            if (Engine::SceneObject* target =
                    move.target.empty() ? nullptr : root_->Find(move.target);
                target && target->activeInHierarchy())
                at_ = Engine::WidgetBoxOf(*target).Centre();
            Send(Pointer::Release, at_);
            break;
        case GameMove::Kind::Drag:
            if (frame_ == 0) {
                // The way is fixed when the drag begins, from where the finger is.
                from_ = at_;
                if (move.target.empty())
                    to_ = move.point;
                else if (TargetPosition(move, to_))
                    to_ = to_ + move.point;
                else
                    return false;
                // Rounds up to whole frames; the small subtraction keeps float noise from adding
                // one. At 0.1 s a frame, 0.5 s gives ceil(4.999) = 5 frames and 0.25 s gives 3.
                // Only the first frame's length counts: later frames of another length change how
                // long the drag lasts, not its steps.
                dragFrames_ =
                    frameSeconds > 0
                        ? std::max(1,
                                   static_cast<int>(std::ceil(move.seconds / frameSeconds - 1e-3f)))
                        : 1;
            }
            {
                // Counting from frame_ + 1 makes the first frame move already and the last one
                // land exactly on to_: with 5 frames, t runs from 0.2 to 1.
                const float t = static_cast<float>(frame_ + 1) / dragFrames_;
                at_ = from_ + (to_ - from_) * t;
            }
            Send(Pointer::Move, at_);
            finished = frame_ + 1 >= dragFrames_;
            break;
        case GameMove::Kind::Wait:
            waited_ += frameSeconds;
            // The tolerance saves an extra frame when the summed frame times fall just short of
            // `seconds`.
            finished = waited_ >= move.seconds - 1e-4f;
            break;
    }
    if (finished) {
        ++next_;
        frame_ = 0;
        waited_ = 0;
    } else {
        ++frame_;
    }
    return true;
}

}  // namespace ViewCtrl::MiniGames
