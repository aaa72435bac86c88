#pragma once
// The moves that win a mini-game, in the game's own terms: what to tap, press, release,
// drag and how long to wait, each naming a scene object under the game's root by its path
// ("Tools/采血管", "FingerDetail/PressArea"). A solver (SolveMiniGame) writes them for
// a running game; GameMovePlayer plays them on the real game through the pointer.

#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace ViewCtrl::MiniGames {

struct GameMove {
    enum class Kind {
        Tap,      // press on the target in one frame, release in the next
        Press,    // put the pointer down on the target and keep holding
        Release,  // let go of the pointer over the target (where it is, with no target)
        Wait,     // `seconds` of frames without new input (a press stays held)
        Drag,     // slide the pointer, held or not, in a straight line to the target's centre
                  // moved by `point` (to the canvas pixel `point` when there is no target)
                  // over `seconds` (one frame at least)
    };
    Kind kind = Kind::Wait;
    std::string target;  // path of a scene object under the game root; empty for Wait
    float seconds = 0;   // Wait and Drag
    // Drag: a canvas pixel (origin bottom left, y up) without a target, with one the offset
    // from its centre.
    Engine::Vec2 point{};

    // A drag to the centre of `target`, moved by `offset`, over `seconds`.
    static GameMove DragTo(std::string target, float seconds, Engine::Vec2 offset = {}) {
        return {Kind::Drag, std::move(target), seconds, offset};
    }
    // A drag to the canvas pixel `point` over `seconds`.
    static GameMove DragToPoint(Engine::Vec2 point, float seconds) {
        return {Kind::Drag, {}, seconds, point};
    }
};

using GameMoves = std::vector<GameMove>;

}  // namespace ViewCtrl::MiniGames
