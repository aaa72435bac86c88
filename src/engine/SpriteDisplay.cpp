/*
 * Draws a sprite as a rectangle centred on its object, going from sprite pixels to world units to
 * canvas pixels.
 */
#include "engine/SpriteDisplay.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/UIRect.h"

namespace Engine {

void SpriteDisplay::Describe(TypeBuilder<SpriteDisplay>& b) {
    b.Field("sprite", &SpriteDisplay::sprite);
    b.Field("drawn", &SpriteDisplay::drawn);
    b.Field("color", &SpriteDisplay::color);
    b.Field("sortingOrder", &SpriteDisplay::sortingOrder);
}

Vec2 SpriteDisplay::WorldSize() const {
    if (!sprite) return {};
    // A zero or negative density would divide by zero or flip the size, so it falls back to 100:
    // 64 pixels are then 0.64 units.
    float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    Vec3 scale = Object()->LossyScale();
    // A mirrored object has a negative scale; the size stays positive.
    return {float(sprite->width) / ppu * std::fabs(scale.x),
            float(sprite->height) / ppu * std::fabs(scale.y)};
}

void SpriteDisplay::Draw(RenderBackend& renderer, const Camera& camera) {
    if (!sprite || !drawn || color.a <= 0) return;
    renderer.PrepareSprite(*sprite);
    Vec2 size = WorldSize() * camera.PixelsPerUnit();
    Vec2 centre = camera.WorldToCanvas(Object()->WorldPosition());
    renderer.DrawSprite(*sprite, {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y},
                        WorldRotation(*Object()), color);
}

}  // namespace Engine
