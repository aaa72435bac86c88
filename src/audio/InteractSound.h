#pragma once
// InteractSound: the marker on an event object that says which interaction sound a
// tap on it plays (the dialog runner passes `soundType` to MusicCtrl::PlayInteractSound).

#include "audio/MusicCtrl.h"
#include "engine/Component.h"

namespace Utility {

class InteractSound : public Engine::Component {
    BB_COMPONENT(InteractSound)
  public:
    MusicCtrl::SoundType soundType = MusicCtrl::SoundType::正确;  // chosen in the scene
    bool activated = false;                                       // authored; nothing reads it
};

}  // namespace Utility
