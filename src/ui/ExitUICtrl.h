#pragma once
// ExitUICtrl: a control that ends the application (bound to an exit button).

#include <string_view>

#include "engine/Component.h"

class ExitUICtrl : public Engine::Component {
    BB_COMPONENT(ExitUICtrl)
  public:
    // Ends the application through GameManager.QuitGame.
    void QuitGame();
};

// Asks GameManager to end the application; without one, logs that `caller` could not
// quit and changes nothing. Every quit control of the shell goes through here.
void QuitThroughGameManager(std::string_view caller);
