#pragma once
// Weak handles to scene objects and components: they read as none once the
// target is destroyed, and never dangle.

#include <memory>

namespace Engine {

class SceneObject;
class Component;

// Shared between a target and its handles; `target` is cleared when the target dies.
struct Lifetime {
    void* target = nullptr;
};

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(SceneObject* object);  // NOLINT: a handle is made from its target

    SceneObject* Get() const { return life_ ? static_cast<SceneObject*>(life_->target) : nullptr; }
    SceneObject* operator->() const { return Get(); }
    SceneObject& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const ObjectRef& a, const SceneObject* b) { return a.Get() == b; }

private:
    std::shared_ptr<Lifetime> life_;
};

class ComponentRefBase {
public:
    Component* GetComponent() const {
        return life_ ? static_cast<Component*>(life_->target) : nullptr;
    }
    void SetComponent(Component* component);

protected:
    std::shared_ptr<Lifetime> life_;
};

// A weak handle to a component of type T (or derived from T).
template <class T>
class Ref : public ComponentRefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* component) { SetComponent(component); }  // NOLINT

    T* Get() const { return static_cast<T*>(GetComponent()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
};

}  // namespace Engine
