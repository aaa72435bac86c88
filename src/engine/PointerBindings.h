#pragma once
// Pointer bindings: content binds a widget's press, release, click, drag and drop
// notifications to operations of any component; code adds listeners.
//
//     { "type": "PointerBindings", "bindings": [
//         { "notification": "Drag", "target": ".#ItemInf", "operation": "DragAndUse" },
//         { "notification": "Drop", "target": ".#ItemInf", "operation": "DropAndItem" } ] }
//
// The component takes a notification only when it has a binding or a listener for
// it, so others bubble on to the parents.

#include <array>
#include <vector>

#include "engine/Binding.h"
#include "engine/Fresh.h"
#include "engine/Listeners.h"
#include "engine/PointerEvent.h"

namespace Engine {

class PointerBindings : public Component, public PointerHandler {
    BB_COMPONENT(PointerBindings)
  public:
    std::vector<Binding> bindings;

    // Calls `listener` on every `notification` this object takes; the id removes it.
    int AddListener(PointerNotification notification,
                    std::function<void(const PointerEvent&)> listener);
    void RemoveListener(int id);

    bool HandlesPointer(PointerNotification notification) const override;
    // Runs the bindings of the event's notification in list order, then the listeners.
    void OnPointer(const PointerEvent& event) override;

  private:
    Listeners<const PointerEvent&> listeners_;
    Fresh<std::vector<std::pair<int, PointerNotification>>> listenerKinds_;
};

}  // namespace Engine
