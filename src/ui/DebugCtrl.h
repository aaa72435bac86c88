#pragma once
// DebugCtrl: a refresh button for developers, for after a record was changed by hand.

#include "engine/Component.h"

class DebugCtrl : public Engine::Component {
    BB_COMPONENT(DebugCtrl)
  public:
    // updateEvents (every event object applies its saved half again), then the
    // backpack's list of held items and its panel are rebuilt.
    void ManualUpdate();
};
