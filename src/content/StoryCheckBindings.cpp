// Every binding of the scene and of the templates (a button's onClick, an input field's
// onEndEdit, a scrollbar's onValueChanged, a timeline's onEnd, PointerBindings and
// OnEnableBindings): its target resolves, the operation exists on it and the argument
// fits, as Engine::BindingProblem decides when the binding is called.

#include <string>

#include "content/StoryCheckTopics.h"
#include "engine/Binding.h"
#include "engine/InputField.h"
#include "engine/SceneObject.h"
#include "engine/Scrollbar.h"

namespace Content {

namespace {

// The value a holder passes to a binding with passValue.
Engine::OpArg PassedValue(const Engine::Component& holder) {
    if (dynamic_cast<const Engine::InputField*>(&holder)) return std::string();
    if (dynamic_cast<const Engine::Scrollbar*>(&holder)) return 0.0f;
    return {};
}

struct BindingWalk {
    const Engine::Component& holder;
    const Place& at;
    Problems& problems;

    void Visit(const Engine::FieldRef& field, const std::string& where) const {
        if (const auto* list = std::get_if<Engine::ListSlot>(&field)) {
            for (std::size_t i = 0; i < list->size(list->list); ++i)
                Visit(list->element(list->list, i), where + "/" + std::to_string(i));
        } else if (const auto* nested = std::get_if<Engine::StructSlot>(&field)) {
            if (nested->type == &Engine::TypeOf<Engine::Binding>()) {
                const auto& binding = *static_cast<const Engine::Binding*>(nested->object);
                if (auto problem = Engine::BindingProblem(binding, PassedValue(holder)))
                    Error(problems, {at.file, where},
                          "the binding of " + holder.Type().name + " calls nothing: " + *problem);
                return;
            }
            for (const Engine::FieldInfo& info : nested->type->fields)
                Visit(info.access(nested->object), where + "/" + info.name);
        }
    }
};

void CheckObject(const StoryIndex& index, Engine::SceneObject& object, Problems& problems) {
    const Place at = index.PlaceOf(object);
    const auto& components = object.Components();
    for (std::size_t c = 0; c < components.size(); ++c) {
        Engine::Component& component = *components[c];
        const BindingWalk walk{component, at, problems};
        const std::string where = at.where + "/components/" + std::to_string(c);
        for (const Engine::FieldInfo& info : component.Type().fields)
            walk.Visit(info.access(component.ReflectedThis()), where + "/" + info.name);
    }
}

}  // namespace

void CheckBindings(const StoryIndex& index, Problems& problems) {
    for (Engine::SceneObject* object : index.sceneObjects) CheckObject(index, *object, problems);
    for (Engine::SceneObject* object : index.templateObjects) CheckObject(index, *object, problems);
}

}  // namespace Content
