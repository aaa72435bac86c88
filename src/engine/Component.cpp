/*
 * Links a component to its scene, which does the work of enabling it and running its routines.
 * GetScene goes through object_ without a test, so the other methods check object_ first.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace Engine {

Component::Component() : lifetime_(std::make_shared<Lifetime>()) { lifetime_->target = this; }

// A copy needs its own lifetime record; with a shared one, destroying either component would clear
// the target of both.
Component::Component(const Component& other)
    : lifetime_(std::make_shared<Lifetime>()), enabled_(other.enabled_) {
    lifetime_->target = this;
}

Component::~Component() { lifetime_->target = nullptr; }

Scene& Component::GetScene() const { return object_->GetScene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake or after destruction only the flag changes, and the scene is not told.
    if (!object_ || !awake_ || destroyed_) return;
    if (enabled) GetScene().EnableComponent(this);
    else GetScene().DisableComponent(this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !destroyed_;
}

void Component::StartRoutine(std::string name, Routine routine) {
    // The component's own enabled_ is not tested, so a disabled one on an active object can still
    // start routines.
    if (!object_ || !object_->activeInHierarchy() || destroyed_) {
        Log::Write("routine \"" + name + "\" not started: its object is inactive");
        return;
    }
    GetScene().StartRoutine(this, std::move(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    if (object_) GetScene().StopRoutines(this, name, false);
}

void Component::StopAllRoutines() {
    if (object_) GetScene().StopRoutines(this, {}, true);
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return object_ && GetScene().HasRoutine(this, name);
}

}  // namespace Engine
