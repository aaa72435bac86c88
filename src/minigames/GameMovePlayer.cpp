#include "minigames/GameMovePlayer.h"

#include <utility>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/UIRect.h"

namespace ViewCtrl::MiniGames {

GameMovePlayer::GameMovePlayer(Engine::SceneObject* gameRoot, GameMoves moves)
    : root_(gameRoot), moves_(std::move(moves)) {}

void GameMovePlayer::Stop(std::string why) {
    problem_ = std::move(why);
    Engine::Log::Write("GameMovePlayer: " + problem_);
}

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
            Engine::Input::PointerRelease(at_);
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
            if (frame_ == 0) {
                if (!TargetPosition(move, at_)) return false;
                Engine::Input::PointerPress(at_);
                finished = false;
            } else {
                Engine::Input::PointerRelease(at_);
            }
            break;
        case GameMove::Kind::Press:
            if (!TargetPosition(move, at_)) return false;
            Engine::Input::PointerPress(at_);
            break;
        case GameMove::Kind::Release:
            // Over the target when it is still there; where the finger is otherwise.
            if (Engine::SceneObject* target = root_->Find(move.target);
                target && target->activeInHierarchy())
                at_ = Engine::WidgetBoxOf(*target).Centre();
            Engine::Input::PointerRelease(at_);
            break;
        case GameMove::Kind::Wait:
            waited_ += frameSeconds;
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
