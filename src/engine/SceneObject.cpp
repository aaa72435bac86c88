/*
 * Implements the nodes of the scene tree: lookup by name, moving between parents, activity and
 * transforms. An object's effective activity combines its own flag with its parent's; a change
 * walks down the subtree and has the scene wake or disable components on the way. Parents own
 * their children, and the hidden stores at the top are left out of paths and transforms. Hooks can
 * run during an activity walk, so the loops go by index and recheck the state, and moving objects
 * is refused meanwhile.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Guard.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"

namespace Engine {

SceneObject::SceneObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), lifetime_(std::make_shared<Lifetime>()) {
    lifetime_->target = this;
}

SceneObject::~SceneObject() {
    // Children first, so that a component's destructor never sees a half-dead subtree.
    children_.clear();
    components_.clear();
    // Cleared last, so the token still names this object while its children and components are
    // being destroyed.
    lifetime_->target = nullptr;
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    for (const std::string& part : Utf8::Split(path, "/")) {
        // Empty parts are skipped, so "/a//b" means the same as "a/b", and a path without names
        // yields this object.
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        for (auto& child : at->children_)
            if (child->name == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::FindInSubtree(std::string_view objectName) {
    if (name == objectName) return this;
    for (auto& child : children_)
        if (auto* found = child->FindInSubtree(objectName)) return found;
    return nullptr;
}

std::size_t SceneObject::SiblingIndex() const {
    // The result 0 also stands for an object without a parent.
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

std::string SceneObject::Path() const {
    // Parent() hides the stores, so the path of a root is its plain name.
    if (!Parent()) return name;
    return Parent()->Path() + "/" + name;
}

void SceneObject::SetParent(SceneObject* newParent) {
    // Activation walks step through child lists by index; moving an object then could skip a node
    // or visit it twice.
    BB_GUARD(scene_->walkDepth_ == 0,
             "SetParent during an activation walk: move \"" + name + "\" in a later frame");
    if (!newParent) newParent = scene_->world_.get();
    if (newParent == parent_) return;
    // Climbs from the new parent to the top. Meeting this object, which includes being its own
    // parent, would cut the subtree off as a cycle.
    for (SceneObject* p = newParent; p; p = p->parent_)
        BB_GUARD(p != this, "SetParent would put \"" + name + "\" under its own subtree");
    std::unique_ptr<SceneObject> self;
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
        if (it->get() == this) {
            self = std::move(*it);
            siblings.erase(it);
            break;
        }
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    RefreshActivity(newParent->activeInHierarchy_);
}

void SceneObject::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto self =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const std::unique_ptr<SceneObject>& o) { return o.get() == this; });
    // Moves this object to the end and keeps the order of the others: with B as this object, A, B,
    // C, D becomes A, C, D, B.
    if (self != siblings.end()) std::rotate(self, self + 1, siblings.end());
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent the effective state does not change, so just the own flag is
    // recorded.
    RefreshActivity(parent_ ? parent_->activeInHierarchy_ : false);
}

void SceneObject::RefreshActivity(bool parentActive) {
    bool now = parentActive && activeSelf_ && !isStore_;
    if (isStore_) now = activeSelf_;  // the stores decide for their subtree
    // The subtree already matches this state, so the walk ends here.
    if (now == activeInHierarchy_) return;
    // Stored before the hooks run, because EnableComponent checks it and a hook that flips the
    // object again must start from the new state.
    activeInHierarchy_ = now;
    ++scene_->walkDepth_;
    // While loading, just the flags are updated; EndLoad wakes whatever is active by then.
    if (!scene_->IsLoading()) {
        if (now) {
            WakeComponents();
        } else {
            for (std::size_t i = 0; i < components_.size(); ++i) {
                components_[i]->StopAllRoutines();
                scene_->DisableComponent(components_[i].get());
            }
        }
    }
    // A hook above may have flipped this object again; the latest flag wins.
    if (activeInHierarchy_ == now) {
        // If a hook flipped the object, the nested call has already brought the children in line,
        // and passing on the older value would undo that.
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivity(now);
    }
    --scene_->walkDepth_;
}

void SceneObject::WakeComponents() {
    // Stops as soon as a hook deactivates the object. Components added by a hook wake on being
    // added, and meeting them again here has no effect.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
        scene_->WakeComponent(components_[i].get());
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Owner and list entry are set before waking, so that Awake can reach the object and find its
    // components.
    c->object_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_ && !scene_->IsLoading()) scene_->WakeComponent(c);
    return c;
}

namespace {
// Turns a point about the z axis, counter-clockwise: (1, 0) by 90 degrees gives (0, 1). A zero
// angle returns the point without rounding.
Vec3 Rotate(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
}  // namespace

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then translation, then the parent's mapping. With scale 2, rotation 90
    // and position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
    Vec3 q{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    q = Rotate(q, rotationZ) + localPosition;
    return Parent() ? Parent()->TransformPoint(q) : q;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse, so the parents come first: with the same numbers (5, 2)
    // goes to (0, 2), (2, 0) and back to (1, 0).
    Vec3 p = Parent() ? Parent()->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition, -rotationZ);
    // An axis scaled to zero has lost its coordinate, so 0 is returned instead of dividing by
    // zero.
    auto divide = [](float v, float s) { return s == 0 ? 0 : v / s; };
    return {divide(p.x, localScale.x), divide(p.y, localScale.y), divide(p.z, localScale.z)};
}

Vec3 SceneObject::WorldPosition() const {
    // The object's own scale and rotation do not move its origin, so the parent's mapping is
    // enough.
    return Parent() ? Parent()->TransformPoint(localPosition) : localPosition;
}

void SceneObject::SetWorldPosition(Vec3 position) {
    localPosition = Parent() ? Parent()->InverseTransformPoint(position) : position;
}

Vec3 SceneObject::LossyScale() const {
    // Multiplies the scales up the tree axis by axis and ignores rotation: 3 under a parent of 2
    // gives 6, whatever the angles.
    Vec3 s = localScale;
    if (Parent()) {
        Vec3 p = Parent()->LossyScale();
        s = {s.x * p.x, s.y * p.y, s.z * p.z};
    }
    return s;
}

}  // namespace Engine
