#include "engine/TextLayout.h"

#include <algorithm>

#include "engine/RichText.h"

namespace Engine {
namespace {

// Characters that may stand on either side of a line break without a space:
// the Chinese, Japanese and Korean scripts, their punctuation and the emoji.
bool BreaksFreely(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F300 && c <= 0x1FAFF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters that belong to the one before them (combining marks, emoji modifiers,
// joiners): a line never breaks in front of them, nor behind a joiner.
bool JoinsPrevious(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x200D || c == 0xFE0E || c == 0xFE0F ||
           c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF);
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

struct Item {
    const RichText::Glyph* glyph;
    float advance;
    Color color;
};

}  // namespace

float TextLayout::Height() const {
    if (lines.empty()) return 0;
    return lineHeight + LineTop(lines.size() - 1);
}

float TextLayout::Width() const {
    float w = 0;
    for (const LaidLine& l : lines) w = std::max(w, l.width);
    return w;
}

TextLayout LayOutText(std::string_view text, const TextStyle& style, TextMetrics& metrics) {
    TextLayout layout;
    layout.lineHeight = metrics.LineHeight(style.fontSize);
    layout.ascent = metrics.Ascent(style.fontSize);
    layout.lineSpacing = style.lineSpacing;
    if (text.empty()) return layout;

    std::vector<RichText::Glyph> glyphs = RichText::Parse(text, style.rich);
    std::vector<Item> items;
    items.reserve(glyphs.size());
    for (const RichText::Glyph& g : glyphs) {
        if (g.codePoint == U'\r') continue;
        Color c = g.color ? Color{g.color->r, g.color->g, g.color->b, g.color->a * style.color.a}
                          : style.color;
        float advance = g.codePoint == U'\n' ? 0 : metrics.Advance(g.codePoint, style.fontSize);
        items.push_back({&g, advance, c});
    }

    // Emits items [begin, end) as a line, leaving out the spaces at its end.
    auto emit = [&](std::size_t begin, std::size_t end) {
        LaidLine line;
        std::size_t last = end;
        while (last > begin && IsSpace(items[last - 1].glyph->codePoint)) --last;
        float x = 0;
        for (std::size_t i = begin; i < end; ++i) {
            if (i < last) {
                if (line.runs.empty() || line.runs.back().color != items[i].color)
                    line.runs.push_back({"", items[i].color, x});
                line.runs.back().text += items[i].glyph->utf8;
            }
            x += items[i].advance;
            if (i + 1 == last) line.width = x;
        }
        layout.lines.push_back(std::move(line));
    };

    // A break may come in front of item `i` (never at a line's start).
    auto breakBefore = [&](std::size_t i) {
        char32_t c = items[i].glyph->codePoint, prev = items[i - 1].glyph->codePoint;
        if (JoinsPrevious(c) || prev == 0x200D) return false;
        return IsSpace(prev) || BreaksFreely(c) || BreaksFreely(prev);
    };

    // A word too long for a line may be cut anywhere that keeps characters whole.
    auto keepsApart = [&](std::size_t i) {
        return !JoinsPrevious(items[i].glyph->codePoint) && items[i - 1].glyph->codePoint != 0x200D;
    };

    std::size_t start = 0;
    float x = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].glyph->codePoint == U'\n') {
            emit(start, i);
            start = i + 1;
            x = 0;
            continue;
        }
        float advance = items[i].advance;
        // Spaces may hang past the edge: they end the line they overflow.
        while (style.wrap && i > start && x + advance > style.maxWidth + 0.01f &&
               !IsSpace(items[i].glyph->codePoint)) {
            // Break at the last opportunity on this line, else inside the word.
            std::size_t at = i;
            while (at > start + 1 && !breakBefore(at)) --at;
            if (!breakBefore(at)) {
                at = i;
                while (at > start + 1 && !keepsApart(at)) --at;
            }
            if (!keepsApart(at)) break;  // one character wider than the line: it runs over
            emit(start, at);
            start = at;
            x = 0;
            for (std::size_t j = start; j < i; ++j) x += items[j].advance;
        }
        x += advance;
    }
    emit(start, items.size());
    return layout;
}

}  // namespace Engine
