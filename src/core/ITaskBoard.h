#pragma once
// ITaskBoard: where the to-do text is shown, which is also where the saves read it from
// and write it back to. The task panel lives above the saves, so it plugs itself in.

#include "core/Installed.h"

namespace Engine {
class Text;
}

namespace System {

class ITaskBoard {
  public:
    virtual ~ITaskBoard() = default;
    // The text widget that shows the to-do; none when the panel has none set.
    virtual Engine::Text* TaskText() const = 0;
};

// The task panel of the scene; none without one.
inline ITaskBoard* TaskBoard() {
    return Installed<ITaskBoard>::Get();
}

}  // namespace System
