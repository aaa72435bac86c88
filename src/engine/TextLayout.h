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
TextLayout LayOutText(std::string_view text, const TextStyle& style, TextMetrics& metrics);

}  // namespace Engine
