/*
 * Draws lines of text centred on an object's place in the world. The font size is first turned
 * into canvas pixels for the camera, and the text is laid out at that size, so line offsets need
 * no further scaling.
 */
#include "engine/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/TextLayout.h"

namespace Engine {

void TextLabel::Describe(TypeBuilder<TextLabel>& b) {
    b.Field("text", &TextLabel::text);
    b.Field("color", &TextLabel::color);
    b.Field("fontSize", &TextLabel::fontSize);
    b.Field("characterSize", &TextLabel::characterSize);
    b.Field("sortingOrder", &TextLabel::sortingOrder);
}

int TextLabel::PixelSize(const Camera& camera) const {
    // With fontSize 32, characterSize 0.1 and scale 1 this is 0.32 units, or 32 pixels at 100
    // pixels per unit.
    float units = float(fontSize) * characterSize / 10 * std::fabs(Object()->LossyScale().y);
    return int(std::lround(units * camera.PixelsPerUnit()));
}

void TextLabel::Draw(RenderBackend& renderer, const Camera& camera) {
    int size = PixelSize(camera);
    if (text.empty() || color.a <= 0 || size <= 0) return;
    TextStyle style;
    style.fontSize = size;
    style.wrap = false;
    style.color = color;
    const TextLayout& layout = layout_.Get(text, style, renderer);
    Vec2 centre = camera.WorldToCanvas(Object()->WorldPosition());
    // Half the block lies above the centre; baselines are counted down from here.
    float top = centre.y + layout.Height() / 2;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const LaidLine& line = layout.lines[i];
        float x = centre.x - line.width / 2;
        float baseline = top - layout.LineTop(i) - layout.ascent;
        for (const LaidRun& run : line.runs)
            if (run.color.a > 0)
                renderer.DrawTextRun(run.text, {x + run.x, baseline}, size, run.color);
    }
}

}  // namespace Engine
