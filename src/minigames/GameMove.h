#pragma once
// The moves that win a mini-game, in the game's own terms: what to tap, press, release
// and how long to wait, each naming a scene object under the game's root by its path
// ("Tools/采血管", "FingerDetail/PressArea"). A solver (SolveMiniGame) writes them for
// a running game; GameMovePlayer plays them on the real game through the pointer.

#include <string>
#include <vector>

namespace ViewCtrl::MiniGames {

struct GameMove {
    enum class Kind {
        Tap,      // press on the target in one frame, release in the next
        Press,    // put the pointer down on the target and keep holding
        Release,  // let go of the pointer over the target
        Wait,     // `seconds` of frames without new input (a press stays held)
    };
    Kind kind = Kind::Wait;
    std::string target;  // path of a scene object under the game root; empty for Wait
    float seconds = 0;   // Wait only
};

using GameMoves = std::vector<GameMove>;

}  // namespace ViewCtrl::MiniGames
