#pragma once
// The size and pivot of a widget on a canvas, and the box it covers in canvas pixels.
//
// A widget's position is its object's world position, which under a canvas is its
// canvas pixel position (origin bottom left, y up). The pivot is the point of the
// widget that sits at that position: (0, 0) its bottom-left corner, (0.5, 0.5)
// its centre. A widget without a UIRect is 100 x 100 pixels around its centre.

#include "engine/Backend.h"
#include "engine/Component.h"

namespace Engine {

class UIRect : public Component {
    BB_COMPONENT(UIRect)
  public:
    float width = 100;
    float height = 100;
    Vec2 pivot{0.5f, 0.5f};
};

// The area of a widget in canvas pixels: `rect` is its unrotated box (scale applied),
// turned `rotation` degrees counter-clockwise about the box's centre.
struct WidgetBox {
    Rect rect;
    float rotation = 0;
    Vec2 Centre() const { return {rect.x + rect.w / 2, rect.y + rect.h / 2}; }
    bool Contains(Vec2 point) const;
};

// The widget's own width, height and pivot, before scaling.
struct WidgetSize {
    float width = 100, height = 100;
    Vec2 pivot{0.5f, 0.5f};
};
WidgetSize WidgetSizeOf(const SceneObject& object);
WidgetBox WidgetBoxOf(const SceneObject& object);

// The object's rotation in the world: its own and all its parents', in degrees.
float WorldRotation(const SceneObject& object);
// `v` turned `degrees` counter-clockwise.
Vec2 Rotated(Vec2 v, float degrees);

}  // namespace Engine
