#pragma once
// What a widget receives from the pointer; UIEventSystem sends it. A component that
// wants pointer notifications implements `PointerHandler` next to `Component`.

#include "engine/Binding.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Engine {

struct PointerEvent {
    PointerNotification notification = PointerNotification::Click;
    Vec2 position;       // the pointer now, canvas pixels
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the previous frame
    ObjectRef hit;       // the topmost widget under the pointer now (none when there is none)
    ObjectRef pressed;   // the widget the press began on
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    // True when this component takes `notification`; a notification goes to the
    // first object, from the hit widget up through its parents, that has such a component.
    virtual bool HandlesPointer(PointerNotification notification) const = 0;
    virtual void OnPointer(const PointerEvent& event) = 0;
};

}  // namespace Engine
