#pragma once
// Lays a (rich) text out in lines: wraps Latin words at spaces and Chinese at any
// character, keeps every character whole, and cuts each line into runs of one colour.
//
// Heights: one line is the font's line height; each further line adds
// line height x line spacing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Backend.h"

namespace Engine {

struct TextStyle {
    int fontSize = 32;
    float lineSpacing = 1;
    bool rich = true;
    bool wrap = true;
    float maxWidth = 0;  // the width lines wrap at (with `wrap`)
    Color color = Color::Black();
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct LaidRun {
    std::string text;
    Color color;
    float x = 0;  // from the line's start
};

struct LaidLine {
    std::vector<LaidRun> runs;
    float width = 0;  // without spaces at the end
};

struct TextLayout {
    std::vector<LaidLine> lines;
    float lineHeight = 0;  // of the font at the style's size
    float ascent = 0;
    float lineSpacing = 1;

    // Distance from the top of line 0 to the top of line `index`.
    float LineTop(std::size_t index) const { return float(index) * lineHeight * lineSpacing; }
    float Height() const;  // 0 for an empty text
    float Width() const;   // the widest line
};

// Lays `text` out with `metrics` (Platform::Metrics() unless a test gives its own).
// Lines break where Unicode's line breaking rules allow (so Chinese punctuation such
// as "，" or "。" never starts a line and "（" or "「" never ends one); a word wider
// than the line is cut between characters (grapheme clusters: an emoji sequence
// joined by zero-width joiners stays whole). The cost is linear in the text's length.
TextLayout LayOutText(std::string_view text, const TextStyle& style, TextMetrics& metrics);

// The last layout of one widget's text, laid out again only when the text, the style
// or the font's measures changed: a text that stays as it is costs one comparison a draw.
class LayoutCache {
  public:
    const TextLayout& Get(std::string_view text, const TextStyle& style, TextMetrics& metrics);

  private:
    bool valid_ = false;
    std::string text_;
    TextStyle style_;
    const TextMetrics* metrics_ = nullptr;
    TextLayout layout_;
};

}  // namespace Engine
