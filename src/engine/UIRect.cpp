/*
 * Works out which part of the canvas a widget covers and whether a point falls on it. WidgetBoxOf
 * combines the UIRect size, or the defaults, with the object's transform and summed rotation, and
 * WidgetBox::Contains tests points against that result.
 */
#include "engine/UIRect.h"

#include <cmath>
#include <numbers>

#include "engine/SceneObject.h"

namespace Engine {

void UIRect::Describe(TypeBuilder<UIRect>& b) {
    b.Field("width", &UIRect::width);
    b.Field("height", &UIRect::height);
    b.Field("pivot", &UIRect::pivot);
}

Vec2 Rotated(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float WorldRotation(const SceneObject& object) {
    float total = 0;
    for (const SceneObject* o = &object; o; o = o->Parent()) total += o->rotationZ;
    return total;
}

bool WidgetBox::Contains(Vec2 point) const {
    Vec2 c = Centre();
    // Turns the point back instead of turning the box, so the plain rectangle test is enough. A
    // 100 x 20 box centred on the origin and turned 90 degrees contains (0, 40), which becomes
    // (40, 0).
    return rect.Contains(c + Rotated(point - c, -rotation));
}

WidgetSize WidgetSizeOf(const SceneObject& object) {
    if (const UIRect* r = object.GetComponent<UIRect>()) return {r->width, r->height, r->pivot};
    return {};
}

WidgetBox WidgetBoxOf(const SceneObject& object) {
    WidgetSize size = WidgetSizeOf(object);
    // The box's centre, seen from the pivot in the object's own space, carried into
    // the world by the object's transform (which scales and turns it).
    Vec3 local{(0.5f - size.pivot.x) * size.width, (0.5f - size.pivot.y) * size.height, 0};
    Vec3 centre = object.TransformPoint(local);
    Vec3 scale = object.LossyScale();
    // A mirrored object has a negative scale; the absolute value keeps the width and height
    // positive.
    float w = size.width * std::fabs(scale.x), h = size.height * std::fabs(scale.y);
    return {{centre.x - w / 2, centre.y - h / 2, w, h}, WorldRotation(object)};
}

}  // namespace Engine
