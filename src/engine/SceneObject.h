#pragma once
// A scene object: a named node of the scene tree with a transform, a layer,
// an active flag and components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Engine {

class Scene;

class SceneObject {
  public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    std::string name;
    int layer = 0;  // index into the scene's named layers

    // ---- hierarchy
    SceneObject* Parent() const { return parent_ && !parent_->isStore_ ? parent_ : nullptr; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(std::size_t index) const;
    // The descendant at `path` ("a/b/c", child names from here down); none when absent.
    SceneObject* Find(std::string_view path) const;
    // The first object of this subtree (this one included) named `objectName`, depth first.
    SceneObject* FindInSubtree(std::string_view objectName);
    // Moves this object under `newParent` (none: a root of the scene), keeping its local transform.
    void SetParent(SceneObject* newParent);
    std::size_t SiblingIndex() const;
    // Moves this object to the end of its parent's children, so that it is drawn above its
    // siblings and the pointer finds it first (a piece picked up to be dragged).
    void SetAsLastSibling();
    std::string Path() const;  // names from the root, joined with '/'
    Scene& GetScene() const { return *scene_; }

    // ---- activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Sets the own flag; components below are enabled or disabled when the
    // effective activity changes.
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    // ---- transform (world units; 2D games keep z at 0)
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float rotationZ = 0;  // degrees, counter-clockwise

    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    Vec3 LossyScale() const;
    // Maps a point of this object's local space into world space.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // ---- components
    // Adds a component; it wakes at once when this object is active (or when the
    // scene's load finishes), otherwise when the object first becomes active.
    template <class T>
    requires Reflected<T> && std::is_base_of_v<Component, T> T* AddComponent() {
        return static_cast<T*>(AddComponent(std::make_unique<T>()));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    const std::shared_ptr<Lifetime>& LifetimeToken() const { return lifetime_; }

  private:
    friend class Scene;
    SceneObject(Scene& scene, std::string name);

    void RefreshActivity(bool parentActive);
    void WakeComponents();

    Scene* scene_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<Lifetime> lifetime_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool isStore_ = false;  // the scene's hidden holder of roots or of templates
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace Engine
