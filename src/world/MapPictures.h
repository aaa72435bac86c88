#pragma once
// MapPictures: the authored active flags of the objects the "动画" command shows and
// hides, a map's direct children named after its key ("s01_彩虹" on "s01"). Map
// animations are not part of a save, so a new game and a continue put every one of them
// back as the scene authored it; flags taken after a command ran would carry the last
// game's pictures on.

#include <vector>

#include "engine/Handle.h"

namespace ViewCtrl {

class MapPictures {
  public:
    // Takes the flags the children of `maps` have now: call it as the scene loads.
    void Record(const std::vector<Engine::ObjectRef>& maps);
    // Every recorded object that still exists back to its recorded flag.
    void Restore() const;

  private:
    struct Authored {
        Engine::ObjectRef object;
        bool active;
    };
    std::vector<Authored> authored_;
};

}  // namespace ViewCtrl
