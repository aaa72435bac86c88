#pragma once
// Rich-text colour tags in widget texts:
//
//     普通<color=red>红</color> <color=#58E4FF>蓝</color> <color=#00FF0080>半透明</color>
//
// Known tags: <color=VALUE>...</color> with VALUE #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a
// name (aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey/gray,
// lightblue, lime, magenta, maroon, navy, olive, orange, purple, red, silver,
// teal, white, yellow); <b>, <i> and <size=N>, which our single font draws plainly.
// Tags nest; a closing tag closes the innermost open tag of its name. A tag that is
// unknown, malformed, never closed or closed out of order is shown as text.
// A tag's colour replaces the widget's colour; its alpha is multiplied by the widget's.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace Engine::RichText {

// One visible character and the colour its innermost colour tag gives it.
struct Glyph {
    char32_t codePoint = 0;
    std::string utf8;
    std::optional<Color> color;
};

// The visible characters of `text`; with `rich` false every character is visible.
std::vector<Glyph> Parse(std::string_view text, bool rich = true);

// Consecutive characters of one colour.
struct Run {
    std::string text;
    Color color;
    friend bool operator==(const Run&, const Run&) = default;
};
// `text` cut into runs of one colour; untagged characters have `base`.
std::vector<Run> Runs(std::string_view text, Color base);

// The visible text without its tags.
std::string Strip(std::string_view text);
// Number of visible characters (code points).
std::size_t VisibleLength(std::string_view text);

// The first `visible` characters of `text` with the tags around them, every tag that
// is open at the cut closed again, so the result never holds half a tag or an
// unbalanced one. `visible` at or past the length gives `text` itself.
std::string Reveal(std::string_view text, std::size_t visible);

// A colour value as written in a tag; none when it is not one.
std::optional<Color> ParseColor(std::string_view value);

}  // namespace Engine::RichText
