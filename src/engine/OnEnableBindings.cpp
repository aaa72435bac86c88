/*
 * Hands the described `bindings` list to InvokeAll on enable, with the object's path in the holder
 * text.
 */
#include "engine/OnEnableBindings.h"

#include "engine/SceneObject.h"

namespace Engine {

void OnEnableBindings::Describe(TypeBuilder<OnEnableBindings>& b) {
    b.Field("bindings", &OnEnableBindings::bindings);
}

void OnEnableBindings::OnEnable() {
    InvokeAll(bindings, "OnEnableBindings on \"" + Object()->Path() + "\"");
}

}  // namespace Engine
