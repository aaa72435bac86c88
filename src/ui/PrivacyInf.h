#pragma once
// PrivacyInf: the privacy notice shown at start. Agreeing puts it away for the rest of
// the run and brings up the ordinary exit control; declining leaves the game. Nothing
// is stored: at the next start the notice is as the scene authors it.

#include "engine/Component.h"
#include "engine/Handle.h"

class PrivacyInf : public Engine::Component {
    BB_COMPONENT(PrivacyInf)
  public:
    Engine::ObjectRef firstAgreeObj;  // shown only until the player agrees
    Engine::ObjectRef normalExit;     // the ordinary exit control, shown once agreed

    // The notice (this object) and firstAgreeObj become inactive, normalExit active.
    void FirstAgree();
    // Declining the notice ends the application.
    void Quit();
};
