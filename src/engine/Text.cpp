/*
 * Lays out a widget's text and draws it run by run inside its box. Style gathers the fields into a
 * TextStyle, and Layout passes that to a cache that lays the text out again when something has
 * changed. The layout is in unscaled pixels; LineStart and Draw apply the object's scale
 * afterwards.
 */
#include "engine/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/UIRect.h"

namespace Engine {

void Text::Describe(TypeBuilder<Text>& b) {
    b.Field("text", &Text::text);
    b.Field("fontSize", &Text::fontSize);
    b.Field("color", &Text::color);
    b.Field("alignment", &Text::alignment);
    b.Field("wrap", &Text::wrap);
    b.Field("lineSpacing", &Text::lineSpacing);
    b.Field("richText", &Text::richText);
    b.Field("raycastTarget", &Text::raycastTarget);
    b.Operation("SetText", &Text::SetText);
}

Text::Text() {
    // Texts are mostly labels on top of something the player taps.
    raycastTarget = false;
    color = {0.2f, 0.2f, 0.2f, 1};
}

TextStyle Text::Style() const {
    TextStyle s;
    s.fontSize = std::max(1, fontSize);
    s.lineSpacing = lineSpacing;
    s.rich = richText;
    s.wrap = wrap;
    // Without an object there is no box to measure, so a fixed width stands in.
    s.maxWidth = Object() ? WidgetSizeOf(*Object()).width : 100;
    s.color = DrawColor();
    return s;
}

const TextLayout& Text::Layout() const {
    return wrapped_.Get(text, Style(), Platform::Metrics());
}

float Text::PreferredHeight() const {
    return Layout().Height();
}

float Text::PreferredWidth() const {
    TextStyle s = Style();
    // A LayoutCache holds one layout, so this style has its own; sharing wrapped_ would make the
    // two calls evict each other.
    s.wrap = false;
    return unwrapped_.Get(text, s, Platform::Metrics()).Width();
}

namespace {
// Column and Row rely on the order of TextAnchor, three to a row: LowerCenter is 7, so column 1
// and row 2.
int Column(TextAnchor a) {
    return int(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) {
    return int(a) / 3;
}  // 0 upper, 1 middle, 2 lower
}  // namespace

Vec2 Text::LineStart(const TextLayout& layout, std::size_t line) const {
    WidgetSize size = WidgetSizeOf(*Object());
    WidgetBox box = WidgetBoxOf(*Object());
    Vec3 scale = Object()->LossyScale();
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    // Unscaled, from the box's bottom-left corner.
    float blockTop = size.height;
    // Heights count upwards. For a box 100 high and a layout of 40 the block's top is at 100, 70
    // or 40 for upper, middle and lower.
    if (Row(alignment) == 1) blockTop = (size.height + layout.Height()) / 2;
    if (Row(alignment) == 2) blockTop = layout.Height();
    // A line index past the end counts as an empty line.
    float width = line < layout.lines.size() ? layout.lines[line].width : 0;
    float x = 0;
    if (Column(alignment) == 1) x = (size.width - width) / 2;
    if (Column(alignment) == 2) x = size.width - width;
    float baseline = blockTop - layout.LineTop(line) - layout.ascent;
    return {box.rect.x + x * sx, box.rect.y + baseline * sy};
}

void Text::Draw(RenderBackend& renderer) {
    if (text.empty() || DrawColor().a <= 0) return;
    const TextLayout& layout = Layout();
    float sx = std::fabs(Object()->LossyScale().x), sy = std::fabs(Object()->LossyScale().y);
    // Letters take their size from the vertical scale: 32 at a scale of 1.5 is drawn at 48, and
    // never below 1.
    int drawnSize = std::max(1, int(std::lround(float(std::max(1, fontSize)) * sy)));
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        Vec2 start = LineStart(layout, i);
        for (const LaidRun& run : layout.lines[i].runs)
            if (run.color.a > 0)
                renderer.DrawTextRun(run.text, {start.x + run.x * sx, start.y}, drawnSize,
                                     run.color);
    }
}

float CalculateTextHeight(const Text& text) {
    TextStyle s;
    s.fontSize = std::max(1, text.fontSize);
    s.wrap = false;
    return LayOutText("A", s, Platform::Metrics()).Height() * text.lineSpacing;
}

}  // namespace Engine
