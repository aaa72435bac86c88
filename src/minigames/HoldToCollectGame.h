#pragma once
// HoldToCollectGame: the part the two sampling games share. After the right tool the
// child presses and holds the press area while a bottle fills: 10 s of holding fill it,
// a release rests (the fill stays) and cheers the child on, a new press goes on from
// there. The hint follows the fill; at full the game is won.
//
// The games bind their own names for press, release and frame (MiniGame01Blood,
// MiniGame11Bone) and pass them here.

#include <string_view>

#include "engine/Handle.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class HoldToCollectGame : public MiniGameBase {
    BB_COMPONENT(HoldToCollectGame)
  public:
    static constexpr float kFillPerSecond = 0.1f;   // 10 s of holding fill the sample
    static constexpr float kMarkerTravel = 400.0f;  // marker rise from 0 % to 100 %

    float bloodAmount = 0;           // drawn fraction, 0 to 1
    float amount0Pos = -565;         // marker's local height at 0 %
    float amount100Pos = -165;       // marker's local height at 100 %; the fill does not read it
    Engine::ObjectRef amountBottle;  // the fill marker of the sample bottle
    bool isCollecting = false;       // the child is holding the press area

    // The hint while holding at `amount` (below 1): the first row it reaches.
    static std::string_view ProgressHint(float amount);
    // The marker's local height at `amount`: amount0Pos + amount x 400.
    static float MarkerHeight(float amount0Pos, float amount);
    // Seconds of holding still needed to fill the bottle from `amount`.
    static float SecondsToFill(float amount);

  protected:
    HoldToCollectGame() = default;

    // Press: collecting from where the last hold stopped. Ignored once ended.
    void BeginHold();
    // Release: stop collecting and cheer the child on. Ignored once ended.
    void EndHold();
    // One frame of holding; at full, the win: `successHint`, 成功, GameLeave.
    void CollectStep(std::string_view successHint);

  private:
    void MoveMarker();
};

}  // namespace ViewCtrl::MiniGames
