#pragma once
// A text widget: rich text laid out inside the widget's box, aligned by one of
// nine anchors, wrapped at the box's width or running on past it. Lines are never
// dropped: a text taller than its box runs out of it (see PreferredHeight to fit it).
// The object's scale sizes the box and the letters; texts are always drawn upright.

#include <string>

#include "engine/Graphic.h"
#include "engine/TextLayout.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace Engine

BB_ENUM_NAMES(Engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
              "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");

namespace Engine {

class Text : public Graphic {
    BB_COMPONENT(Text)
  public:
    Text();

    std::string text;
    int fontSize = 32;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // wrap at the box's width; false lets lines run on
    float lineSpacing = 1;  // 1 is the font's own line height
    bool richText = true;   // colour tags are read as tags, not shown

    // The height the text needs at the box's width (unscaled pixels); 0 when empty.
    float PreferredHeight() const;
    // The width of the widest line, lines broken only at line feeds.
    float PreferredWidth() const;
    // The current layout at the box's width, in unscaled pixels (kept until the text,
    // the box or the style changes).
    const TextLayout& Layout() const;
    // Where line `line` starts (its left end on the baseline), in canvas pixels;
    // `layout` must come from Layout().
    Vec2 LineStart(const TextLayout& layout, std::size_t line) const;

    void SetText(std::string value) { text = std::move(value); }
    void Draw(RenderBackend& renderer) override;

  private:
    TextStyle Style() const;
    mutable LayoutCache wrapped_, unwrapped_;
};

// The height of one line of `text`'s widget: the preferred height of "A" at its
// font size, times its line spacing (what one more line adds).
float CalculateTextHeight(const Text& text);

}  // namespace Engine
