/*
 * Turns the pointer input of each frame into notifications. Process compares the input with the
 * stored press and calls Press, Move or Release; these find the object under the point with
 * Raycast, look up who takes a notification with FindHandler and send it through Deliver. The
 * targets for Release, Click and dragging are chosen at the press and kept in the state until the
 * release, so they hold even when the pointer leaves them.
 */
#include "engine/UIEventSystem.h"

#include <cmath>

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Scene.h"
#include "engine/UIRect.h"

namespace Engine {

void UIEventSystem::Describe(TypeBuilder<UIEventSystem>& b) {
    b.Field("dragThreshold", &UIEventSystem::dragThreshold);
}

namespace {

bool IsRaycastTarget(const SceneObject& o) {
    for (auto& c : o.Components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get());
            g && g->raycastTarget && g->IsActiveAndEnabled())
            return true;
    return false;
}

PointerHandler* HandlerOf(Component* c, PointerNotification n) {
    auto* h = dynamic_cast<PointerHandler*>(c);
    return h && c->IsActiveAndEnabled() && h->HandlesPointer(n) ? h : nullptr;
}

bool TakesDrag(SceneObject* o) {
    // FindHandler starts at `o` itself, so getting `o` back means that it takes the notification
    // and not a parent.
    for (auto n :
         {PointerNotification::BeginDrag, PointerNotification::Drag, PointerNotification::EndDrag})
        if (UIEventSystem::FindHandler(o, n) == o) return true;
    return false;
}

SceneObject* FindDragHandler(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->Parent())
        if (TakesDrag(o)) return o;
    return nullptr;
}

}  // namespace

SceneObject* UIEventSystem::Raycast(const Scene& scene, Vec2 canvasPoint) {
    std::vector<Canvas*> canvases = CanvasesInDrawOrder(scene);
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<SceneObject*> objects = CanvasObjectsInDrawOrder(**c);
        for (auto o = objects.rbegin(); o != objects.rend(); ++o)
            if (IsRaycastTarget(**o) && WidgetBoxOf(**o).Contains(canvasPoint)) return *o;
    }
    return nullptr;
}

SceneObject* UIEventSystem::FindHandler(SceneObject* from, PointerNotification notification) {
    for (SceneObject* o = from; o; o = o->Parent())
        for (auto& c : o->Components())
            if (HandlerOf(c.get(), notification)) return o;
    return nullptr;
}

void UIEventSystem::Deliver(SceneObject* target, PointerNotification n, Vec2 at, SceneObject* hit) {
    if (!target || !target->activeInHierarchy()) return;
    PointerEvent event{
        n, at, state_->pressPosition, at - state_->lastPosition, hit, state_->pressHit};
    // A handler may add components or switch others off: decide first, then call.
    std::vector<Ref<Component>> takers;
    for (auto& c : target->Components())
        if (HandlerOf(c.get(), n)) takers.emplace_back(c.get());
    // Each taker is checked again, since an earlier handler may have disabled or removed it.
    for (auto& ref : takers)
        if (PointerHandler* h = HandlerOf(ref.Get(), n)) h->OnPointer(event);
}

void UIEventSystem::Process() {
    Vec2 at = Input::PointerPosition();
    State& s = state_.value;
    // When an up and a new down fall in one frame, the old press has to finish before Press resets
    // the state.
    if (s.pressing && Input::PointerUp()) Release(at);
    if (Input::PointerDown()) {
        Press(at);
        if (!Input::PointerHeld()) Release(at);  // down and up within one frame: a tap
    } else if (s.pressing && !Input::PointerHeld()) {
        Release(at);  // the input was reset under a held press
    } else if (s.pressing) {
        Move(at);
    }
    // Left to the end, so that the events sent above carry the movement since the last frame.
    s.lastPosition = at;
}

void UIEventSystem::Press(Vec2 at) {
    State& s = state_.value;
    SceneObject* hit = Raycast(GetScene(), at);
    // A press anywhere but on the field being typed into ends its editing.
    if (InputField* focused = InputField::Focused()) {
        // Going up the parents counts a press on a child of the field as a press on the field.
        bool onField = false;
        for (SceneObject* o = hit; o; o = o->Parent()) onField |= o == focused->Object();
        if (!onField) focused->EndEdit();
    }
    s = State{};
    s.pressing = true;
    s.pressPosition = s.lastPosition = at;
    s.pressHit = hit;
    s.pressTarget = FindHandler(hit, PointerNotification::Press);
    s.releaseTarget = FindHandler(hit, PointerNotification::Release);
    s.clickTarget = FindHandler(hit, PointerNotification::Click);
    s.dragTarget = FindDragHandler(hit);
    Deliver(s.pressTarget.Get(), PointerNotification::Press, at, hit);
}

void UIEventSystem::Move(Vec2 at) {
    State& s = state_.value;
    if (!s.dragTarget) return;
    if (!s.dragging) {
        Vec2 d = at - s.pressPosition;
        // With a threshold of 10, a move of (6, 8) is exactly 10 long and starts the drag.
        if (std::sqrt(d.x * d.x + d.y * d.y) < dragThreshold) return;
        s.dragging = true;
        SceneObject* hit = Raycast(GetScene(), at);
        Deliver(s.dragTarget.Get(), PointerNotification::BeginDrag, at, hit);
        Deliver(s.dragTarget.Get(), PointerNotification::Drag, at, hit);
    } else if (at != s.lastPosition) {
        Deliver(s.dragTarget.Get(), PointerNotification::Drag, at, Raycast(GetScene(), at));
    }
}

void UIEventSystem::Release(Vec2 at) {
    State& s = state_.value;
    // The dragged widget reaches the release point before anything looks under it.
    if (s.dragging && at != s.lastPosition) {
        Deliver(s.dragTarget.Get(), PointerNotification::Drag, at, Raycast(GetScene(), at));
        // The last Drag has used up the movement, so Release, Drop and EndDrag carry a zero delta.
        s.lastPosition = at;
    }
    SceneObject* hit = Raycast(GetScene(), at);
    Deliver(s.releaseTarget.Get(), PointerNotification::Release, at, hit);
    // With no drag target `dragging` stays false, so a press that wandered can still click.
    if (!s.dragging) {
        // Pressing on a button's label and releasing on its background still clicks when both lead
        // up to the same object.
        SceneObject* click = s.clickTarget.Get();
        if (click && FindHandler(hit, PointerNotification::Click) == click)
            Deliver(click, PointerNotification::Click, at, hit);
    } else {
        Deliver(FindHandler(hit, PointerNotification::Drop), PointerNotification::Drop, at, hit);
        Deliver(s.dragTarget.Get(), PointerNotification::EndDrag, at, hit);
    }
    // Reset only after the last event, so handlers can still ask IsDragging and PressedObject
    // about the press that is ending.
    s = State{};
    s.lastPosition = at;
}

void UIEventSystem::OnDisable() {
    // Drops a held press without sending Release or EndDrag. With `pressing` false, a pointer
    // still held does nothing until it next goes down.
    state_.value = State{};
}

}  // namespace Engine
