#pragma once
// An image widget: a sprite stretched over the widget's box, tinted by its colour;
// without a sprite, a plain rectangle of its colour (drawn upright: only sprites turn).

#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace Engine {

class Image : public Graphic {
    BB_COMPONENT(Image)
  public:
    Sprite* sprite = nullptr;

    // Makes the widget's box the sprite's own size in pixels (adds a UIRect if needed).
    void SetNativeSize();
    void Draw(RenderBackend& renderer) override;
};

}  // namespace Engine
