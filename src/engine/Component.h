#pragma once
// A component: behaviour attached to a scene object.
//
// Hooks, in the order the engine calls them:
//   Awake      once, when the object is first active in the hierarchy (or at load)
//   OnEnable   each time the component becomes active (object active and `enabled`)
//   Start      once, before the component's first Update
//   Update     every frame while active
//   OnDisable  each time it stops being active, and before OnDestroy
//   OnDestroy  once, when its object is destroyed (end of frame)
// Components on objects that have never been active are neither awake nor updated.

#include <memory>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"

namespace Engine {

class Scene;

class Component {
public:
    Component();
    virtual ~Component();
    // A copy (template instances) takes the authored state only; the engine links it.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

    virtual const TypeInfo& Type() const = 0;
    // The object as its most derived reflected type, for `FieldInfo::access`.
    virtual void* ReflectedThis() = 0;

    SceneObject* Object() const { return object_; }
    Scene& GetScene() const;

    // The component's own switch; it runs only while this and its object are active.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsAwake() const { return awake_; }

    // Starts `routine` under `name`; it runs at once up to its first wait.
    // A routine of the same name keeps running: names only select what StopRoutine stops.
    void StartRoutine(std::string name, Routine routine);
    // Stops every routine started under `name`.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Components of the same object.
    template <class T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class ComponentRefBase;

    SceneObject* object_ = nullptr;
    std::shared_ptr<Lifetime> lifetime_;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool active_ = false;     // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;  // OnDestroy ran
    int updateSlot_ = -1;     // index in the scene's update list while active
};

// Declares the reflection of a component; pair it with a `Describe` definition.
#define BB_COMPONENT(Self)                                                     \
public:                                                                        \
    using ReflectedSelf = Self;                                                \
    static void Describe(::Engine::TypeBuilder<Self>& b);                      \
    const ::Engine::TypeInfo& Type() const override {                          \
        return ::Engine::TypeOf<Self>();                                       \
    }                                                                          \
    void* ReflectedThis() override { return this; }                            \
    static inline const bool bbRegistered_ =                                   \
        ::Engine::TypeRegistry::Add(::Engine::TypeOf<Self>());                 \
                                                                               \
private:

// Declares the reflection of a plain record.
#define BB_RECORD(Self)                                                        \
public:                                                                        \
    using ReflectedSelf = Self;                                                \
    static void Describe(::Engine::TypeBuilder<Self>& b);                      \
    static inline const bool bbRegistered_ =                                   \
        ::Engine::TypeRegistry::Add(::Engine::TypeOf<Self>());

}  // namespace Engine

#include "engine/TypeBuilder.h"
