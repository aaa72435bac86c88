/*
 * Draws the widget's box as a tinted sprite or a plain fill, and can size that box from the
 * sprite. Both take the box from the owning object, so sizing changes what the next Draw covers.
 */
#include "engine/Image.h"

#include "engine/SceneObject.h"
#include "engine/UIRect.h"

namespace Engine {

void Image::Describe(TypeBuilder<Image>& b) {
    b.Field("sprite", &Image::sprite);
    b.Field("color", &Image::color);
    b.Field("raycastTarget", &Image::raycastTarget);
    b.Operation("SetNativeSize", &Image::SetNativeSize);
}

// Without a sprite the box is left as it is.
void Image::SetNativeSize() {
    if (!sprite) return;
    // The drawing backend knows the real size once it has read the picture.
    if (RenderBackend* renderer = Platform::Renderer()) renderer->PrepareSprite(*sprite);
    UIRect* rect = Object()->GetComponent<UIRect>();
    if (!rect) rect = Object()->AddComponent<UIRect>();
    rect->width = float(sprite->width);
    rect->height = float(sprite->height);
}

void Image::Draw(RenderBackend& renderer) {
    Color c = DrawColor();
    // This alpha is the colour's times the tint's, so either at zero skips the draw.
    if (c.a <= 0) return;
    WidgetBox box = WidgetBoxOf(*Object());
    if (sprite)
        renderer.DrawSprite(*sprite, box.rect, box.rotation, c);
    else
        renderer.FillRect(box.rect, c);
}

}  // namespace Engine
