#pragma once
// The punch a tapped event object gives: a short squash and stretch of its scale.
// The dialog runner calls JuicyFul() on the tap that starts the object's dialog.

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/SpriteDisplay.h"

class FreeJuicy : public Engine::Component {
    BB_COMPONENT(FreeJuicy)
  public:
    Engine::Ref<Engine::SpriteDisplay> juicyTarget;  // found when the component starts
    Engine::AudioClip* juicySound = nullptr;         // authored; not played
    bool dontTrigger = false;                        // a tap starts no punch

    // Starts a punch, unless `dontTrigger` is set. A punch started during another
    // replaces it and starts from the resting scale; every punch ends on that scale.
    void JuicyFul();

  protected:
    void Start() override;
    // A punch cut short by the object going inactive leaves it at its resting scale.
    void OnDisable() override;

  private:
    void TakeRestingScale();
    // Stops a running punch and puts the scale back to rest.
    void StopPunch();
    Engine::Routine PunchImg();

    bool measured_ = false;
    bool punching_ = false;  // a punch has moved the scale and not put it back yet
    float punchX = 0, oriX = 1, punchY = 0, oriY = 1, punchTime = 0.1f;
};
