/*
 * Sizes a box from a sprite's pixels, and tests a world point by moving it into the object's space
 * instead of turning the box.
 */
#include "engine/BoxCollider2D.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/SpriteDisplay.h"

namespace Engine {

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& b) {
    b.Field("size", &BoxCollider2D::size);
    b.Field("offset", &BoxCollider2D::offset);
    b.Operation("FitToSprite", &BoxCollider2D::FitToSprite);
}

void BoxCollider2D::FitToSprite() {
    const SpriteDisplay* display = Object()->GetComponent<SpriteDisplay>();
    if (!display || !display->sprite) return;
    // A scale of zero or less counts as 100, which also avoids dividing by zero: 200 x 50 pixels
    // then give a box of 2 x 0.5.
    float ppu = display->sprite->pixelsPerUnit > 0 ? display->sprite->pixelsPerUnit : 100;
    size = {float(display->sprite->width) / ppu, float(display->sprite->height) / ppu};
    offset = {0, 0};
}

bool BoxCollider2D::ContainsPoint(Vec2 worldPoint) const {
    const SceneObject* o = Object();
    Vec3 scale = o->LossyScale();
    if (scale.x == 0 || scale.y == 0) return false;  // squashed flat: nothing to hit
    // In the object's own space the box is upright and unscaled.
    Vec3 local = o->InverseTransformPoint({worldPoint.x, worldPoint.y, o->WorldPosition().z});
    // The small margin keeps points on the edge inside despite rounding.
    return std::fabs(local.x - offset.x) <= size.x / 2 + 1e-5f &&
           std::fabs(local.y - offset.y) <= size.y / 2 + 1e-5f;
}

}  // namespace Engine
