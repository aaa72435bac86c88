#pragma once
// The base of widgets that draw on a canvas (Image, Text): a colour, whether the
// pointer can hit them, and the tint a button lays over them.

#include "engine/Backend.h"
#include "engine/Component.h"

namespace Engine {

class Graphic : public Component {
  public:
    Color color = Color::White();
    // The pointer hits this widget (and stops there) where it covers the canvas.
    bool raycastTarget = true;
    // Multiplies `color` when drawn; a Button sets it for its pressed look. Not authored.
    Color tint = Color::White();

    Color DrawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
    // Draws the widget; called by DrawScene only while it is active and enabled.
    virtual void Draw(RenderBackend& renderer) = 0;
};

}  // namespace Engine
