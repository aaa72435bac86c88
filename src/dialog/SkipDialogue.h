#pragma once
// SkipDialogue: the switch of the runner's skip mode, bound to a control in the scene.
// While skip mode is on, every frame after the runner's tap cool-down counts as a tap;
// the runner turns it off whenever it resets its dialog data.

#include "engine/Component.h"

namespace Utility {

class SkipDialogue : public Engine::Component {
    BB_COMPONENT(SkipDialogue)
  public:
    // The runner's skipping = skip; logs skip and the runner's skipping ("true"/"false").
    void Skipping(bool skip);
};

}  // namespace Utility
