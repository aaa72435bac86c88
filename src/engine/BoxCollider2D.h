#pragma once
// A box-shaped 2D collider: `size` world units (before the object's scale) around
// its object's position moved by `offset`, turned with the object. It lies on its
// object's layer; Physics2D finds it under a point. A disabled one is not found.

#include "engine/Component.h"

namespace Engine {

class BoxCollider2D : public Component {
    BB_COMPONENT(BoxCollider2D)
  public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    // Makes the box the size of the object's SpriteDisplay picture (nothing without one).
    void FitToSprite();
    // True when the world point lies inside the box (edges included).
    bool ContainsPoint(Vec2 worldPoint) const;
};

}  // namespace Engine
