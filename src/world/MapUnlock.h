#pragma once
// MapUnlock: shows or hides the objects named after triggers whenever a map is shown
// (unlockMap: the whole map's button, the "场景" command, a loaded or new game's map). An object
// stays while its trigger is at step 0 and goes once the trigger has moved on (any other step,
// negative ones included).
//
// It starts listening the first time its object becomes active and stops only when it is
// destroyed, so it keeps answering while its object is inactive.

#include <vector>

#include "engine/Component.h"
#include "engine/Fresh.h"
#include "engine/Handle.h"
#include "model/TriggerData.h"

class MapUnlock : public Engine::Component {
    BB_COMPONENT(MapUnlock)
  public:
    Model::TriggerPoolSo* triggerPool = nullptr;  // the trigger store
    std::vector<Engine::ObjectRef> allMaps;       // the objects shown and hidden

    // For each trigger in store order, each object of allMaps named exactly like its id
    // becomes active exactly when the step is 0. Objects named after no trigger stay.
    void UnlockMap();

  protected:
    void OnEnable() override;
    void OnDestroy() override;

  private:
    // One subscription for the component's whole life: becoming active again adds none.
    Engine::Fresh<bool> subscribed_;
};
