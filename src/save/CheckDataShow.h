#pragma once
// CheckDataShow: hides the scene object it sits on (such as the main menu's continue button)
// when no saved game exists, that is when the data folder holds no Task.json.
// Checked each time the object becomes active; it never shows the object again.

#include "engine/Component.h"

class CheckDataShow : public Engine::Component {
    BB_COMPONENT(CheckDataShow)
  protected:
    void OnEnable() override;
};
