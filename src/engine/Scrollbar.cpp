/*
 * Places a handle along a bar from a 0..1 value and turns pointer positions back into that value.
 * UpdateHandle and ValueAt both measure the bar through TrackOf and apply inverse formulas, so a
 * change to one needs the matching change in the other. A press on the handle stores the grip in
 * grabOffset_ for the drags that follow it. New values from the pointer go through SetValue, which
 * stores the value, moves the handle and then notifies.
 */
#include "engine/Scrollbar.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/UIRect.h"

namespace Engine {

void Scrollbar::Describe(TypeBuilder<Scrollbar>& b) {
    b.Field("value", &Scrollbar::value);
    b.Field("size", &Scrollbar::size);
    b.Field("direction", &Scrollbar::direction);
    b.Field("handle", &Scrollbar::handle);
    b.Field("interactable", &Scrollbar::interactable);
    b.Field("onValueChanged", &Scrollbar::onValueChanged);
    b.Operation("SetValue", &Scrollbar::SetValue);
}

namespace {

bool Vertical(ScrollDirection d) {
    return d == ScrollDirection::BottomToTop || d == ScrollDirection::TopToBottom;
}
bool Reversed(ScrollDirection d) {
    return d == ScrollDirection::TopToBottom || d == ScrollDirection::RightToLeft;
}

// The bar in its own space: where it starts along its axis (from the pivot) and how long it is.
struct Track {
    float start, length, across;
};
Track TrackOf(const SceneObject& o, ScrollDirection d) {
    WidgetSize s = WidgetSizeOf(o);
    // The pivot is the origin of the bar's space, so a bar 200 long with pivot 0.5 starts at -100
    // and ends at 100.
    if (Vertical(d)) return {-s.pivot.y * s.height, s.height, s.width};
    return {-s.pivot.x * s.width, s.width, s.height};
}

}  // namespace

void Scrollbar::SetValue(float newValue) {
    newValue = std::clamp(newValue, 0.0f, 1.0f);
    // Dragging on past an end clamps to the same value and stops here, so listeners are not told
    // again.
    if (newValue == value) return;
    value = newValue;
    UpdateHandle();
    InvokeAll(onValueChanged, "Scrollbar on \"" + Object()->Path() + "\"", value);
    valueChanged.Invoke(value);
}

void Scrollbar::UpdateHandle() {
    SceneObject* h = handle.Get();
    if (!h || !Object()) return;
    float part = std::clamp(size, 0.0f, 1.0f);
    Track t = TrackOf(*Object(), direction);
    float handleLength = t.length * part;
    float along = std::clamp(value, 0.0f, 1.0f);
    if (Reversed(direction)) along = 1 - along;
    // The centre travels over the length the handle leaves free: with start -100, length 200, size
    // 0.2 and value 0.25 it is -100 + 20 + 0.25 * 160 = -40.
    float centre = t.start + handleLength / 2 + along * (t.length - handleLength);
    WidgetSize bar = WidgetSizeOf(*Object());
    // Centre across the bar, in the bar's own space.
    Vec3 local = Vertical(direction) ? Vec3{(0.5f - bar.pivot.x) * bar.width, centre, 0}
                                     : Vec3{centre, (0.5f - bar.pivot.y) * bar.height, 0};
    UIRect* r = h->GetComponent<UIRect>();
    if (!r) r = h->AddComponent<UIRect>();
    if (Vertical(direction)) {
        r->width = t.across;
        r->height = handleLength;
    } else {
        r->width = handleLength;
        r->height = t.across;
    }
    // The position set below is that of the handle's pivot, so the centre is shifted to it; a
    // pivot of 0.5 needs no shift.
    local.x += (r->pivot.x - 0.5f) * r->width;
    local.y += (r->pivot.y - 0.5f) * r->height;
    Vec3 world = Object()->TransformPoint(local);
    world.z = h->WorldPosition().z;
    h->SetWorldPosition(world);
}

float Scrollbar::ValueAt(Vec2 canvasPoint, float grabOffset) const {
    Track t = TrackOf(*Object(), direction);
    Vec3 local = Object()->InverseTransformPoint({canvasPoint.x, canvasPoint.y, 0});
    float along = Vertical(direction) ? local.y : local.x;
    float handleLength = t.length * std::clamp(size, 0.0f, 1.0f);
    float room = t.length - handleLength;
    // A handle as long as the bar has nowhere to go; returning here avoids a division by zero.
    if (room <= 0) return 0;
    // Undoes the sum in UpdateHandle: -40 with no grab offset gives (-40 + 100 - 20) / 160 = 0.25.
    // The result may leave 0..1, and SetValue clamps it.
    float v = (along - grabOffset - t.start - handleLength / 2) / room;
    return Reversed(direction) ? 1 - v : v;
}

bool Scrollbar::HandlesPointer(PointerNotification n) const {
    return n == PointerNotification::Press || n == PointerNotification::BeginDrag ||
           n == PointerNotification::Drag || n == PointerNotification::EndDrag;
}

void Scrollbar::OnPointer(const PointerEvent& event) {
    if (!interactable) return;
    if (event.notification == PointerNotification::Press) {
        // Grabbing the handle keeps the grip; pressing the bar brings the handle under the pointer.
        grabOffset_.value = 0;
        SceneObject* h = handle.Get();
        bool onHandle = false;
        // The object hit may be a child of the handle, so its parents are searched too.
        for (SceneObject* o = event.hit.Get(); o && h; o = o->Parent()) onHandle |= o == h;
        if (onHandle) {
            Vec3 p = Object()->InverseTransformPoint({event.position.x, event.position.y, 0});
            Vec2 centre = WidgetBoxOf(*h).Centre();
            Vec3 c = Object()->InverseTransformPoint({centre.x, centre.y, 0});
            grabOffset_.value = Vertical(direction) ? p.y - c.y : p.x - c.x;
        } else {
            SetValue(ValueAt(event.position, 0));
        }
        return;
    }
    if (event.notification == PointerNotification::Drag)
        SetValue(ValueAt(event.position, grabOffset_.value));
}

}  // namespace Engine
