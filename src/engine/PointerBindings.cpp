/*
 * Passes a pointer event to the bindings and listeners registered for its notification. Listeners
 * of all kinds share one list, each wrapped in a filter, while `listenerKinds_` records id and
 * notification so that HandlesPointer can answer without calling one.
 */
#include "engine/PointerBindings.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace Engine {

void PointerBindings::Describe(TypeBuilder<PointerBindings>& b) {
    b.Field("bindings", &PointerBindings::bindings);
}

int PointerBindings::AddListener(PointerNotification notification,
                                 std::function<void(const PointerEvent&)> listener) {
    int id = listeners_.Add([notification, f = std::move(listener)](const PointerEvent& e) {
        if (e.notification == notification) f(e);
    });
    listenerKinds_->emplace_back(id, notification);
    return id;
}

// Both lists must lose the id: a leftover kind would keep HandlesPointer true and stop the
// notification from reaching a parent.
void PointerBindings::RemoveListener(int id) {
    listeners_.Remove(id);
    std::erase_if(listenerKinds_.value, [id](auto& entry) { return entry.first == id; });
}

bool PointerBindings::HandlesPointer(PointerNotification notification) const {
    auto fits = [notification](const Binding& b) { return b.notification == notification; };
    auto listens = [notification](auto& entry) { return entry.second == notification; };
    return std::any_of(bindings.begin(), bindings.end(), fits) ||
           std::any_of(listenerKinds_->begin(), listenerKinds_->end(), listens);
}

void PointerBindings::OnPointer(const PointerEvent& event) {
    std::string holder = "PointerBindings on \"" + Object()->Path() + "\"";
    // Copies, so an operation that changes `bindings` while running does not disturb this pass.
    std::vector<Binding> matching;
    for (const Binding& b : bindings)
        if (b.notification == event.notification) matching.push_back(b);
    InvokeAll(matching, holder);
    listeners_.Invoke(event);
}

}  // namespace Engine
