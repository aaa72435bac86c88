#pragma once
// Runs a list of bindings each time its object becomes active, the scene's start
// included: content's way of putting a panel in order whenever it is shown.
//
//     { "type": "OnEnableBindings", "bindings": [
//       { "object": "Buttons/继续", "operation": "SetActive", "argument": true } ] }
//
// Bindings run in order, all of them even after one fails (each failure is logged).
// `notification` and `passValue` are not read here.

#include <vector>

#include "engine/Binding.h"

namespace Engine {

class OnEnableBindings : public Component {
    BB_COMPONENT(OnEnableBindings)
  public:
    std::vector<Binding> bindings;

  protected:
    void OnEnable() override;
};

}  // namespace Engine
