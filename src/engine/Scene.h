#pragma once
// The scene: the tree of scene objects, the frame step and everything the engine
// walks in a written order.
//
// One frame, `Step(dt)`:
//   1. the clock advances by dt
//   2. Start for every active component that has not started
//   3. Update for every active component, in the order they became active
//   4. routines whose wait is over resume
//   5. delayed destructions that are due are marked
//   6. marked objects are destroyed (OnDisable, OnDestroy, removal)
// Components that become active during a frame start and update from the next one.

#include <coroutine>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/SceneObject.h"

namespace Engine {

struct RoutineSlot;

class Scene {
public:
    Scene();
    ~Scene();  // destroys every object, running OnDisable and OnDestroy
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // ---- objects
    // A new object under `parent` (none: a root). Valid until destroyed.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // A new object in the template store: never active, never updated; copy it with Instantiate.
    SceneObject* CreateTemplate(std::string name);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const;
    // The object at `path` from a root ("Canvas/DialogUI"); none when absent.
    SceneObject* Find(std::string_view path) const;
    // A copy of `original` and its subtree under `parent`; references inside the
    // copied subtree point into the copy, references outside it stay.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

    // Marks `object` and its subtree for destruction at the end of this frame,
    // or at the end of the first frame `delaySeconds` from now.
    void Destroy(SceneObject* object, float delaySeconds = 0);
    // Completes pending destructions now (used between frames, by tools and tests).
    void FlushDestroyed();

    // ---- loading: components added between BeginLoad and EndLoad wake at EndLoad, in tree order
    void BeginLoad();
    void EndLoad();
    bool IsLoading() const { return loading_ > 0; }

    // ---- frames
    void Step(float deltaTime);
    std::int64_t FrameCount() const { return frame_; }
    double Time() const { return time_; }

    // ---- named layers (layer 0 is "Default")
    int DefineLayer(std::string_view name);  // index of the layer, defined on first use
    int LayerIndex(std::string_view name) const;  // -1 when not defined
    const std::string& LayerName(int index) const;

    std::size_t ActiveComponentCount() const;

private:
    friend class SceneObject;
    friend class Component;
    friend struct RoutineSlot;

    void WakeComponent(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void DestroyNow(SceneObject* object);
    void TearDown(SceneObject* object);
    void ClearRoutinesOf(Component* c);
    void StartRoutine(Component* owner, std::string name, Routine routine);
    void StopRoutines(const Component* owner, std::string_view name, bool all);
    bool HasRoutine(const Component* owner, std::string_view name) const;
    void ResumeRoutines();
    void CollectFinishedRoutines();
    void CompactUpdaters();

    std::unique_ptr<SceneObject> world_;      // parent of every root object
    std::unique_ptr<SceneObject> templates_;  // parent of every template, never active
    std::vector<Component*> updaters_;
    bool updatersDirty_ = false;
    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    struct PendingDestroy {
        ObjectRef object;
        double dueTime;
    };
    std::vector<PendingDestroy> delayed_;
    std::vector<ObjectRef> marked_;
    std::vector<std::string> layers_{"Default"};
    int loading_ = 0;
    int walkDepth_ = 0;
    std::int64_t frame_ = 0;
    double time_ = 0;
};

}  // namespace Engine
