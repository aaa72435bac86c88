#pragma once
// HideSelf: lets a button hide its own object, for things a child takes away with a
// tap (the metal objects on the bear); the game watches whether they are still active.

#include "engine/Component.h"

namespace ViewCtrl::MiniGames {

class HideSelf : public Engine::Component {
    BB_COMPONENT(HideSelf)
  public:
    // Deactivates this object.
    void Hide();
};

}  // namespace ViewCtrl::MiniGames
