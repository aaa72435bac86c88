#include "engine/TextLayout.h"

#include <algorithm>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/RichText.h"

namespace Engine {
namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

struct Item {
    const RichText::Glyph* glyph;
    float advance;
    Color color;
};

// The break iterators are costly to make and cheap to reuse: one of each for the whole
// run (text is laid out on the main thread only). None when ICU cannot make them; the
// layout then breaks before every character, which still keeps within the width.
icu::BreakIterator* Iterator(bool lines) {
    static std::unique_ptr<icu::BreakIterator> lineIt, charIt;
    static bool made = false;
    if (!made) {
        made = true;
        UErrorCode status = U_ZERO_ERROR;
        lineIt.reset(icu::BreakIterator::createLineInstance(icu::Locale("zh"), status));
        if (U_FAILURE(status)) lineIt.reset();
        status = U_ZERO_ERROR;
        charIt.reset(icu::BreakIterator::createCharacterInstance(icu::Locale("zh"), status));
        if (U_FAILURE(status)) charIt.reset();
    }
    return lines ? lineIt.get() : charIt.get();
}

// Where a line may end in front of items[begin, end), one paragraph without line feeds:
// `breakBefore[i]` (the line-break opportunities of Unicode's line breaking rules) and
// `cutBefore[i]` (the character boundaries, for a word too long for a line). Both are
// false at `begin`.
void MarkBreaks(const std::vector<Item>& items, std::size_t begin, std::size_t end,
                std::vector<char>& breakBefore, std::vector<char>& cutBefore) {
    icu::UnicodeString text;
    std::vector<std::size_t> itemAt;  // UTF-16 offset -> item index
    itemAt.reserve((end - begin) * 2 + 1);
    for (std::size_t i = begin; i < end; ++i) {
        char32_t c = items[i].glyph->codePoint;
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        text.append(static_cast<UChar32>(c));
        while (itemAt.size() < static_cast<std::size_t>(text.length())) itemAt.push_back(i);
    }
    itemAt.push_back(end);
    auto mark = [&](icu::BreakIterator* it, std::vector<char>& out) {
        if (!it) {
            for (std::size_t i = begin + 1; i < end; ++i) out[i] = 1;
            return;
        }
        it->setText(text);
        for (int32_t at = it->next(); at != icu::BreakIterator::DONE; at = it->next()) {
            std::size_t i = itemAt[static_cast<std::size_t>(at)];
            if (i > begin && i < end) out[i] = 1;
        }
        // The iterator keeps a pointer into `text`; let it go before `text` does.
        it->setText(icu::UnicodeString());
    };
    mark(Iterator(true), breakBefore);
    mark(Iterator(false), cutBefore);
    // A line break is always at a character boundary too.
    for (std::size_t i = begin; i < end; ++i)
        if (breakBefore[i]) cutBefore[i] = 1;
}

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

    // Each paragraph (the text between line feeds) is filled greedily: a line ends at
    // the last break opportunity that still fits, else at the last character boundary,
    // else (one character wider than the line) after that character. Every item is
    // looked at a fixed number of times, so the cost is linear in the text's length.
    std::vector<char> breakBefore(items.size(), 0), cutBefore(items.size(), 0);
    std::vector<float> before(items.size() + 1, 0);  // advance of items [0, i)
    for (std::size_t i = 0; i < items.size(); ++i) before[i + 1] = before[i] + items[i].advance;

    std::size_t paragraph = 0;
    for (std::size_t end = 0; end <= items.size(); ++end) {
        if (end < items.size() && items[end].glyph->codePoint != U'\n') continue;
        if (style.wrap) MarkBreaks(items, paragraph, end, breakBefore, cutBefore);
        std::size_t start = paragraph;
        std::size_t lastBreak = 0, lastCut = 0;  // the latest seen; valid when past `start`
        for (std::size_t i = paragraph; i < end && style.wrap; ++i) {
            if (breakBefore[i]) lastBreak = i;
            if (cutBefore[i]) lastCut = i;
            // Spaces may hang past the edge: they end the line they overflow.
            if (IsSpace(items[i].glyph->codePoint)) continue;
            // At most twice: what moves to the new line fitted before, so only a word
            // wider than a whole line is cut again, at a character boundary.
            while (i > start && before[i + 1] - before[start] > style.maxWidth + 0.01f) {
                std::size_t at = lastBreak > start ? lastBreak : lastCut > start ? lastCut : 0;
                if (!at) break;  // one character wider than the line: it runs over
                emit(start, at);
                start = at;
            }
        }
        emit(start, end);
        paragraph = end + 1;
    }
    return layout;
}

const TextLayout& LayoutCache::Get(std::string_view text, const TextStyle& style,
                                   TextMetrics& metrics) {
    // The measures are asked again: a renderer that changes its font, or a new one at
    // the same address, must not be served an old layout.
    if (valid_ && metrics_ == &metrics && style_ == style && text_ == text &&
        layout_.lineHeight == metrics.LineHeight(style.fontSize) &&
        layout_.ascent == metrics.Ascent(style.fontSize))
        return layout_;
    layout_ = LayOutText(text, style, metrics);
    text_.assign(text);
    style_ = style;
    metrics_ = &metrics;
    valid_ = true;
    return layout_;
}

}  // namespace Engine
