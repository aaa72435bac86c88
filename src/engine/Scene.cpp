/*
 * Runs a tree of scene objects frame by frame and drives component hooks and coroutines from it.
 * Waking a component puts it in an update list, which each step walks before it resumes waiting
 * routines, marks overdue delayed destructions and finally destroys what is marked. Hooks may
 * change these lists while they are being walked, so removed entries are blanked or flagged first
 * and erased later, and walks are bounded by a count taken beforehand or hold object references.
 * Template copies are built in an inactive store, rewired, then moved to their place and woken.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Guard.h"
#include "engine/Log.h"

namespace Engine {

// One running routine: the root coroutine and the awaited children above it.
struct RoutineSlot {
    Scene* scene;
    Component* owner;
    std::string name;
    // The scene destroys this frame itself, because StartRoutine released it from its Routine.
    // Awaited children stay with their own Routine objects and appear in the stack just to be
    // resumed.
    std::coroutine_handle<Routine::promise_type> root;
    std::vector<std::coroutine_handle<Routine::promise_type>> stack;  // top is running
    bool waiting = false;
    std::int64_t suspendedFrame = 0;
    double wakeTime = 0;
    std::function<bool()> until;
    bool stopped = false;
    bool finished = false;

    // Tells the await_suspend functions which slot they belong to, since a coroutine has no other
    // link to it. Non-null also means that some routine frame is executing, which
    // CollectFinishedRoutines relies on.
    static inline thread_local RoutineSlot* current = nullptr;

    // Runs until the routine waits or ends.
    void Run(Scene& scene) {
        // Runs nest when a routine starts another one, so the outer slot is saved here and
        // restored at the end.
        RoutineSlot* outer = std::exchange(current, this);
        while (!stack.empty() && !stopped) {
            // Cleared before each resume so that afterwards the flag tells two suspensions apart:
            // a wait sets it, while awaiting a child leaves it false and grows the stack.
            waiting = false;
            until = nullptr;
            auto top = stack.back();
            top.resume();
            if (top.done()) {
                stack.pop_back();
                continue;  // the awaiting parent goes on in the same frame
            }
            if (waiting) break;
            // Otherwise a child was pushed: run it now.
        }
        // A stopped routine can leave with a non-empty stack. It then counts as stopped, not
        // finished, and is collected all the same.
        if (stack.empty()) finished = true;
        suspendedFrame = scene.frame_;
        current = outer;
    }

    bool Ready(const Scene& scene) const {
        // A routine does not resume in the frame in which it suspended, so even a wait of zero
        // seconds lasts until the next step.
        if (scene.frame_ <= suspendedFrame) return false;
        // The tolerance absorbs rounding in the summed frame times: with a wake time of 1.5, a
        // clock at 1.4999995 already counts as due.
        if (scene.time_ + 1e-6 < wakeTime) return false;
        return !until || until();
    }
};

void Routine::await_suspend(std::coroutine_handle<>) noexcept {
    RoutineSlot* slot = RoutineSlot::current;
    // Pushing is enough to start the child: the loop in Run sees that no wait was requested and
    // resumes the new top.
    slot->stack.push_back(handle_);
}

void NextFrame::await_suspend(std::coroutine_handle<>) const noexcept {
    RoutineSlot* slot = RoutineSlot::current;
    slot->waiting = true;
    slot->wakeTime = 0;
}

void WaitSeconds::await_suspend(std::coroutine_handle<>) const noexcept {
    RoutineSlot* slot = RoutineSlot::current;
    slot->waiting = true;
    // Counted from the clock of the current frame. A wait of 0.5 begun at 2.0 is due at 2.5, so
    // with steps of 0.2 it ends in the frame at 2.6.
    slot->wakeTime = slot->scene->Time() + seconds;
}

void WaitUntil::await_suspend(std::coroutine_handle<>) const noexcept {
    RoutineSlot* slot = RoutineSlot::current;
    slot->waiting = true;
    slot->wakeTime = 0;
    slot->until = predicate;
}

// ---- construction --------------------------------------------------------------

Scene::Scene()
    : world_(new SceneObject(*this, "<world>")), templates_(new SceneObject(*this, "<templates>")) {
    // The world store is active from the start, so new roots inherit activity from it. The
    // template store has its own flag off, which keeps everything created below it inactive.
    world_->isStore_ = true;
    world_->activeInHierarchy_ = true;
    templates_->isStore_ = true;
    templates_->activeSelf_ = false;
}

Scene::~Scene() {
    // Every object dies as if destroyed, so components undo their subscriptions.
    for (auto* store : {world_.get(), templates_.get()}) {
        while (!store->children_.empty()) DestroyNow(store->children_.back().get());
    }
    updaters_.clear();
    for (auto& slot : routines_)
        if (slot->root) slot->root.destroy();
    routines_.clear();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    SceneObject* holder = parent ? parent : world_.get();
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject* raw = object.get();
    raw->parent_ = holder;
    // The new object's own flag is on by default, so its effective activity equals that of its
    // holder.
    raw->activeInHierarchy_ = holder->activeInHierarchy_;
    holder->children_.push_back(std::move(object));
    return raw;
}

SceneObject* Scene::CreateTemplate(std::string name) {
    return CreateObject(std::move(name), templates_.get());
}

const std::vector<std::unique_ptr<SceneObject>>& Scene::Roots() const { return world_->children_; }

SceneObject* Scene::Find(std::string_view path) const { return world_->Find(path); }

// ---- layers ------------------------------------------------------------------------

int Scene::DefineLayer(std::string_view name) {
    // A repeated name gives the existing index. Layers are appended and not removed here, so an
    // index stays valid; the first new name gets 1, after "Default" at 0.
    int index = LayerIndex(name);
    if (index >= 0) return index;
    layers_.emplace_back(name);
    return static_cast<int>(layers_.size()) - 1;
}

int Scene::LayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& Scene::LayerName(int index) const {
    // Gives an index out of range something with a lasting address to refer to, since the function
    // returns a reference.
    static const std::string none;
    return index >= 0 && index < static_cast<int>(layers_.size()) ? layers_[index] : none;
}

// ---- loading -----------------------------------------------------------------------

void Scene::BeginLoad() { ++loading_; }

void Scene::EndLoad() {
    BB_GUARD(loading_ > 0, "EndLoad without BeginLoad");
    // Loads may nest; the wake-up waits for the outermost EndLoad.
    if (--loading_ > 0) return;
    // Wake in tree order: each object's components, then its children.
    std::vector<ObjectRef> order;
    auto collect = [&](auto& self, SceneObject* o) -> void {
        order.emplace_back(o);
        for (auto& child : o->children_) self(self, child.get());
    };
    for (auto& root : world_->children_) collect(collect, root.get());
    // A non-zero depth makes SetParent refuse to move objects while hooks run.
    ++walkDepth_;
    for (auto& ref : order)
        if (SceneObject* o = ref.Get(); o && o->activeInHierarchy_ && !o->destroying_)
            o->WakeComponents();
    --walkDepth_;
}

// ---- component activity -----------------------------------------------------------

void Scene::WakeComponent(Component* c) {
    if (c->destroyed_) return;
    if (!c->awake_) {
        // Set before the call, so that a nested wake from inside Awake does not run it twice. A
        // component that is switched off still gets its Awake; EnableComponent then turns it away.
        c->awake_ = true;
        c->Awake();
    }
    EnableComponent(c);
}

void Scene::EnableComponent(Component* c) {
    if (c->active_ || !c->awake_ || !c->enabled_ || c->destroyed_) return;
    // An object marked for destruction still becomes active until the frame ends,
    // so its OnDisable runs at destruction as for any other object.
    if (!c->object_->activeInHierarchy_) return;
    c->active_ = true;
    // The slot remembers the position in the list, so disabling needs no search. It must be
    // rewritten whenever entries shift, which CompactUpdaters does.
    c->updateSlot_ = static_cast<int>(updaters_.size());
    updaters_.push_back(c);
    c->OnEnable();
}

void Scene::DisableComponent(Component* c) {
    if (!c->active_) return;
    c->active_ = false;
    if (c->updateSlot_ >= 0) {
        // Blanked rather than erased, since Step may be walking the list by index and erasing
        // would shift the components behind it.
        updaters_[c->updateSlot_] = nullptr;
        updatersDirty_ = true;
        c->updateSlot_ = -1;
    }
    c->OnDisable();
}

void Scene::CompactUpdaters() {
    if (!updatersDirty_) return;
    std::erase(updaters_, nullptr);
    // Closing the gaps moves entries: in A, null, B the slot of B changes from 2 to 1.
    for (std::size_t i = 0; i < updaters_.size(); ++i)
        updaters_[i]->updateSlot_ = static_cast<int>(i);
    updatersDirty_ = false;
}

std::size_t Scene::ActiveComponentCount() const {
    // Blank entries awaiting compaction are not counted.
    return static_cast<std::size_t>(
        std::count_if(updaters_.begin(), updaters_.end(), [](Component* c) { return c; }));
}

// ---- the frame -----------------------------------------------------------------------

void Scene::Step(float deltaTime) {
    ++frame_;
    time_ += deltaTime;
    Clock::deltaTime = deltaTime;
    Clock::time = time_;
    Clock::frameCount = frame_;

    // The count is fixed before any hook runs. A component that is disabled and enabled again
    // during this walk lands behind it and waits for the next frame too. Access by index survives
    // the growth of the list.
    std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    // A second pass, so that every Start of this frame has run before the first Update.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c && c->started_) c->Update();
    }
    CompactUpdaters();

    ResumeRoutines();

    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (time_ + 1e-6 >= it->dueTime) {
            // Without a delay, Destroy adds to the marked list and leaves the delayed one alone,
            // so the iterator stays valid. An object that is already gone just drops its entry.
            if (SceneObject* o = it->object.Get()) Destroy(o);
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    FlushDestroyed();
}

// ---- destruction ------------------------------------------------------------------------

void Scene::Destroy(SceneObject* object, float delaySeconds) {
    BB_GUARD(object && !object->isStore_, "Destroy needs a scene object");
    if (delaySeconds > 0) {
        // Returning before the duplicate check means one object can have several timers; the first
        // one due marks it and later ones find nothing to do.
        delayed_.push_back({ObjectRef(object), time_ + delaySeconds});
        return;
    }
    if (object->destroying_) return;
    // Just the top object is flagged here; its descendants get the flag in TearDown.
    object->destroying_ = true;
    marked_.emplace_back(object);
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is marked.
    while (!marked_.empty()) {
        // The batch is taken out because OnDestroy may append to the marked list during the loop.
        // An object that already went with its parent in this batch is skipped through its
        // reference.
        std::vector<ObjectRef> batch = std::move(marked_);
        marked_.clear();
        for (auto& ref : batch)
            if (SceneObject* o = ref.Get()) DestroyNow(o);
    }
    CompactUpdaters();
    CollectFinishedRoutines();
}

void Scene::TearDown(SceneObject* object) {
    object->destroying_ = true;
    ++walkDepth_;
    // All components of the object are disabled before the first OnDestroy, so that hook finds its
    // neighbours already inactive. Parents are handled before their children.
    for (auto& c : object->components_) {
        StopRoutines(c.get(), {}, true);
        DisableComponent(c.get());
    }
    for (auto& c : object->components_) {
        if (c->awake_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
        // Components that never woke get no OnDestroy, but are flagged as well so that a later
        // wake ignores them.
        c->destroyed_ = true;
    }
    // The size is read anew each round, so children that a hook adds here are torn down too.
    for (std::size_t i = 0; i < object->children_.size(); ++i) TearDown(object->children_[i].get());
    --walkDepth_;
}

void Scene::DestroyNow(SceneObject* object) {
    TearDown(object);
    // Free the coroutine frames of the subtree's routines before the components go.
    CollectFinishedRoutines();
    // The position is looked up after the hooks have run, as they may have changed the sibling
    // list.
    SceneObject* parent = object->parent_;
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const std::unique_ptr<SceneObject>& p) { return p.get() == object; });
    if (it == siblings.end()) return;
    // Taken out of the list first, so that destructors run while the parent's children are in a
    // consistent state.
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    siblings.erase(it);
    doomed.reset();  // the update list is compacted once per batch, by the caller
}

// ---- template copies ----------------------------------------------------------------------

namespace {
struct CopyMaps {
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

// Redirects a reference when its target was copied too and otherwise leaves it alone, which covers
// empty ones. Structs and lists are followed recursively; other kinds of field hold nothing to
// redirect.
void Remap(const FieldRef& field, const CopyMaps& maps) {
    std::visit(
        [&](auto&& slot) {
            using S = std::decay_t<decltype(slot)>;
            if constexpr (std::is_same_v<S, ObjectRef*>) {
                auto it = maps.objects.find(slot->Get());
                if (it != maps.objects.end()) *slot = ObjectRef(it->second);
            } else if constexpr (std::is_same_v<S, ComponentSlot>) {
                auto it = maps.components.find(slot.ref->GetComponent());
                if (it != maps.components.end()) slot.ref->SetComponent(it->second);
            } else if constexpr (std::is_same_v<S, StructSlot>) {
                for (auto& f : slot.type->fields) Remap(f.access(slot.object), maps);
            } else if constexpr (std::is_same_v<S, ListSlot>) {
                std::size_t n = slot.size(slot.list);
                for (std::size_t i = 0; i < n; ++i) Remap(slot.element(slot.list, i), maps);
            }
        },
        static_cast<const FieldRef::variant&>(field));
}
}  // namespace

SceneObject* Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
    CopyMaps maps;
    std::vector<Component*> copies;
    auto copyTree = [&](auto& self, const SceneObject& from, SceneObject* to) -> void {
        to->layer = from.layer;
        to->localPosition = from.localPosition;
        to->localScale = from.localScale;
        to->rotationZ = from.rotationZ;
        to->activeSelf_ = from.activeSelf_;
        maps.objects[&from] = to;
        for (auto& c : from.components_) {
            const TypeInfo& type = c->Type();
            if (!type.clone) {
                Log::Write("Instantiate: component " + type.name + " of \"" + from.name +
                           "\" cannot be copied; the copy goes without it");
                continue;
            }
            std::unique_ptr<Component> copy = type.clone(*c);
            copy->object_ = to;
            maps.components[c.get()] = copy.get();
            copies.push_back(copy.get());
            to->components_.push_back(std::move(copy));
        }
        for (auto& child : from.children_) {
            auto made = std::unique_ptr<SceneObject>(new SceneObject(*this, child->name));
            made->parent_ = to;
            SceneObject* raw = made.get();
            to->children_.push_back(std::move(made));
            self(self, *child, raw);
        }
    };
    // Build the copy detached (inside the template store) so nothing wakes half-made.
    SceneObject* root = CreateObject(original.name, templates_.get());
    copyTree(copyTree, original, root);
    // Done after the whole tree is copied, because a field may refer to an object or component
    // that is copied later than its holder.
    for (Component* c : copies)
        for (auto& f : c->Type().fields) Remap(f.access(c->ReflectedThis()), maps);

    // Move it to its place and wake it in tree order.
    auto& store = templates_->children_;
    // Relies on the new root still being the last entry of the store, where CreateObject put it.
    std::unique_ptr<SceneObject> owned = std::move(store.back());
    store.pop_back();
    SceneObject* holder = parent ? parent : world_.get();
    owned->parent_ = holder;
    holder->children_.push_back(std::move(owned));
    // Flags are set for the whole copy before anything wakes, so the first Awake already sees the
    // final activity of the objects below it.
    auto activate = [&](auto& self, SceneObject* o, bool parentActive) -> void {
        o->activeInHierarchy_ = parentActive && o->activeSelf_;
        for (auto& child : o->children_) self(self, child.get(), o->activeInHierarchy_);
    };
    activate(activate, root, holder->activeInHierarchy_);
    // During a load the copy stays asleep and EndLoad wakes it with the rest of the world.
    if (!IsLoading()) {
        std::vector<ObjectRef> order;
        auto collect = [&](auto& self, SceneObject* o) -> void {
            order.emplace_back(o);
            for (auto& child : o->children_) self(self, child.get());
        };
        collect(collect, root);
        ++walkDepth_;
        for (auto& ref : order)
            if (SceneObject* o = ref.Get(); o && o->activeInHierarchy_) o->WakeComponents();
        --walkDepth_;
    }
    return root;
}

// ---- routines -----------------------------------------------------------------------------

void Scene::StartRoutine(Component* owner, std::string name, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return;
    auto slot = std::make_unique<RoutineSlot>();
    slot->scene = this;
    slot->owner = owner;
    slot->name = std::move(name);
    slot->root = handle;
    slot->stack.push_back(handle);
    RoutineSlot* raw = slot.get();
    routines_.push_back(std::move(slot));
    // The first stretch runs at once, inside the caller, up to the first wait. The slot lives on
    // the heap, so the raw pointer holds even if the routine starts others and the list grows.
    raw->Run(*this);
}

void Scene::StopRoutines(const Component* owner, std::string_view name, bool all) {
    // Flags and frees nothing, so a routine can stop itself: it runs on to its next suspension and
    // Run then leaves the loop.
    for (auto& slot : routines_)
        if (slot->owner == owner && (all || slot->name == name)) slot->stopped = true;
}

bool Scene::HasRoutine(const Component* owner, std::string_view name) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const auto& slot) {
        // Stopped and finished slots may linger until the next collection and must not count as
        // running.
        return slot->owner == owner && slot->name == name && !slot->stopped && !slot->finished;
    });
}

void Scene::ResumeRoutines() {
    // Routines started by the ones resumed here have already had their first stretch, so they lie
    // beyond the count on purpose.
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineSlot* slot = routines_[i].get();
        if (!slot->stopped && !slot->finished && slot->Ready(*this)) slot->Run(*this);
    }
    CollectFinishedRoutines();
}

void Scene::CollectFinishedRoutines() {
    // Never free a frame that is running: only the outermost caller collects.
    if (RoutineSlot::current) return;
    // Slots leave the list before their frames are destroyed, because destructors of a coroutine's
    // locals may call back into the scene.
    std::vector<std::unique_ptr<RoutineSlot>> done;
    for (auto& slot : routines_)
        if (slot->stopped || slot->finished) done.push_back(std::move(slot));
    std::erase(routines_, nullptr);
    for (auto& slot : done)
        if (slot->root) slot->root.destroy();
}

void Scene::ClearRoutinesOf(Component* c) { StopRoutines(c, {}, true); }

}  // namespace Engine
