#pragma once
// SelfDestroy: one pain bug of the surgery game (MiniGame16Surgery). Before its first
// frame the bug draws its size from the game's treatment: in surgery large (scale 1) or
// medium (0.6); in radiotherapy large, medium or small (0.3). A tap on it with the knife
// removes a large or medium bug; a small one stays, and the hint says why.

#include <string>

#include "engine/Component.h"

namespace ViewCtrl::MiniGames {

class SelfDestroy : public Engine::Component {
    BB_COMPONENT(SelfDestroy)
  public:
    std::string cancerType;  // "大", "中" or "小"; empty until the bug's first frame

    // The bug's button.
    void DestroySelf();

  protected:
    void Start() override;
};

}  // namespace ViewCtrl::MiniGames
