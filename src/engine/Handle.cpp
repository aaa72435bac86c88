/*
 * Binds handles by sharing the target's lifetime record, not its address; null gives an empty
 * handle.
 */
#include "engine/Handle.h"

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace Engine {

ObjectRef::ObjectRef(SceneObject* object) {
    if (object) life_ = object->LifetimeToken();
}

void ComponentRefBase::SetComponent(Component* component) {
    life_ = component ? component->lifetime_ : nullptr;
}

}  // namespace Engine
