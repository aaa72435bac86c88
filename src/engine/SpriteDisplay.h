#pragma once
// A sprite in the world: drawn centred on its object, sprite pixels / pixelsPerUnit
// world units big times the object's scale, turned with the object, tinted by
// `color`, in `sortingOrder` (higher on top; equal orders in tree order).

#include "engine/Backend.h"
#include "engine/Component.h"

namespace Engine {

class Camera;

class SpriteDisplay : public Component {
    BB_COMPONENT(SpriteDisplay)
  public:
    Sprite* sprite = nullptr;
    bool drawn = true;
    Color color = Color::White();
    int sortingOrder = 0;

    // The sprite's size in world units (object scale included); zero without a sprite.
    Vec2 WorldSize() const;
    void Draw(RenderBackend& renderer, const Camera& camera);
};

}  // namespace Engine
