#pragma once
// FollowMouse: puts its object at the pointer every frame (a picture that goes with the
// child's finger). The pointer is in canvas pixels, like the object's world position.

#include "engine/Component.h"

namespace ViewCtrl::MiniGames {

class FollowMouse : public Engine::Component {
    BB_COMPONENT(FollowMouse)
  protected:
    void Update() override;
};

}  // namespace ViewCtrl::MiniGames
