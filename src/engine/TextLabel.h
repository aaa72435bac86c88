#pragma once
// Text in the world (a label on a map): centred on its object, lines split at line
// feeds, rich-text colour tags read. A character is fontSize x characterSize / 10
// world units tall, times the object's scale.

#include <string>

#include "engine/Backend.h"
#include "engine/Component.h"
#include "engine/TextLayout.h"

namespace Engine {

class Camera;

class TextLabel : public Component {
    BB_COMPONENT(TextLabel)
  public:
    std::string text;
    Color color = Color::Black();
    int fontSize = 32;
    float characterSize = 0.1f;
    int sortingOrder = 0;

    // The font size in canvas pixels under `camera`.
    int PixelSize(const Camera& camera) const;
    void Draw(RenderBackend& renderer, const Camera& camera);

  private:
    LayoutCache layout_;  // laid out again only when the text or its size changes
};

}  // namespace Engine
