/*
 * Splits marked-up text into characters and tags, and rebuilds text, coloured runs or a shortened
 * prefix from them. Tokenize cuts the text into byte ranges and pairs the tags with a stack; Parse
 * then drops the paired tags and gives each remaining character its colour. Runs, Strip and
 * VisibleLength build on Parse, while Reveal works on the tokens directly because it has to keep
 * the tags. Nothing is stored between calls.
 */
#include "engine/RichText.h"

#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/Utf8.h"

namespace Engine::RichText {
namespace {

struct Token {
    enum Kind { Char, Open, Close } kind = Char;
    std::size_t begin = 0, end = 0;  // bytes of `text`
    std::string name;                // tags: color, b, i or size
    std::optional<Color> color;      // colour opening tags
    bool matched = false;            // a tag with its partner; unmatched tags are text
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips spaces and both kinds of quote in any mix, without checking that quotes pair up: "red" in
// quotes and 'red with only the first one both give red.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\''))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\''))
        s.remove_suffix(1);
    return s;
}

// strtod needs a terminated string, hence the copy. The number must reach the end of it, so 12
// passes and 12px does not.
bool IsNumber(std::string_view s) {
    if (s.empty()) return false;
    std::string copy(s);
    char* end = nullptr;
    std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}

// Reads the tag whose '<' is at `at`; false when it is not a known, well-formed tag.
bool ReadTag(std::string_view text, std::size_t at, Token& tag) {
    std::size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) return false;
    std::string_view body = text.substr(at + 1, close - at - 1);
    // In `<b<i>` the first '<' is refused here and becomes an ordinary character, which lets the
    // scan go on and still find `<i>`.
    if (body.find('<') != std::string_view::npos) return false;
    tag.begin = at;
    tag.end = close + 1;
    if (!body.empty() && body[0] == '/') {
        // The name is everything after the slash, so `</ B >` closes `<b>`, but `</color=red>` is
        // no tag.
        tag.kind = Token::Close;
        tag.name = Lower(Trim(body.substr(1)));
        return tag.name == "color" || tag.name == "b" || tag.name == "i" || tag.name == "size";
    }
    tag.kind = Token::Open;
    std::size_t eq = body.find('=');
    // Without '=', `eq` is npos and substr takes the whole body as the name.
    tag.name = Lower(Trim(body.substr(0, eq)));
    std::string_view value =
        eq == std::string_view::npos ? std::string_view{} : Trim(body.substr(eq + 1));
    bool hasValue = eq != std::string_view::npos;
    if (tag.name == "color") {
        tag.color = hasValue ? ParseColor(value) : std::nullopt;
        return tag.color.has_value();
    }
    if (tag.name == "size") return hasValue && IsNumber(value);
    return (tag.name == "b" || tag.name == "i") && !hasValue;
}

std::vector<Token> Tokenize(std::string_view text, bool rich) {
    std::vector<Token> tokens;
    std::vector<std::size_t> open;  // indices of unmatched opening tags
    for (std::size_t i = 0; i < text.size();) {
        Token tag;
        if (rich && text[i] == '<' && ReadTag(text, i, tag)) {
            // Only the innermost unmatched opening tag is compared. In `<b><i>x</b></i>` the
            // `</b>` meets `i` and stays text, `</i>` then pairs with `<i>`, and `<b>` is left
            // unmatched. Matched pairs are therefore properly nested, which Parse and Reveal rely
            // on when they pop their stacks.
            if (tag.kind == Token::Close && !open.empty() && tokens[open.back()].name == tag.name) {
                tokens[open.back()].matched = true;
                tag.matched = true;
                open.pop_back();
            }
            // The size before the push is this tag's own index; an index stays good when `tokens`
            // grows, a pointer would not.
            if (tag.kind == Token::Open) open.push_back(tokens.size());
            tokens.push_back(std::move(tag));
            i = tokens.back().end;
            continue;
        }
        std::size_t n = Utf8::CharBytes(text, i);
        tokens.push_back({Token::Char, i, i + n, {}, {}, false});
        i += n;
    }
    return tokens;
}

// Calls `glyph(begin, end)` for each visible character of the token.
template <class F>
void EachChar(std::string_view text, const Token& t, F&& glyph) {
    // An unmatched tag is one token but several characters: a stray `<b>` yields three.
    for (std::size_t i = t.begin; i < t.end; i += Utf8::CharBytes(text, i))
        glyph(i, i + Utf8::CharBytes(text, i));
}

bool Visible(const Token& t) {
    return t.kind == Token::Char || !t.matched;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};
constexpr NamedColor kNamed[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

}  // namespace

std::optional<Color> ParseColor(std::string_view value) {
    value = Trim(value);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        std::vector<int> digits;
        for (char c : hex) {
            int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            digits.push_back(d);
        }
        float channel[4] = {1, 1, 1, 1};
        if (digits.size() == 3 || digits.size() == 4) {
            // Times 17 doubles a hex digit: 8 becomes 0x88 = 136, f becomes 255. With three digits
            // alpha keeps its initial 1.
            for (std::size_t i = 0; i < digits.size(); ++i)
                channel[i] = float(digits[i] * 17) / 255.0f;
        } else if (digits.size() == 6 || digits.size() == 8) {
            // Two digits make one channel: 80 gives 8 * 16 + 0 = 128, about 0.502.
            for (std::size_t i = 0; i < digits.size() / 2; ++i)
                channel[i] = float(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
        } else {
            return std::nullopt;
        }
        return Color{channel[0], channel[1], channel[2], channel[3]};
    }
    std::string name = Lower(value);
    for (const NamedColor& c : kNamed)
        if (c.name == name)
            return Color{float((c.rgb >> 16) & 0xff) / 255.0f, float((c.rgb >> 8) & 0xff) / 255.0f,
                         float(c.rgb & 0xff) / 255.0f, 1};
    return std::nullopt;
}

std::vector<Glyph> Parse(std::string_view text, bool rich) {
    std::vector<Glyph> glyphs;
    // The pointers stay valid because the range-for keeps the vector returned by Tokenize alive,
    // unchanged, until the loop ends.
    std::vector<const Token*> open;  // matched opening tags around the current character
    for (const Token& t : Tokenize(text, rich)) {
        if (!Visible(t)) {
            if (t.kind == Token::Open)
                open.push_back(&t);
            else
                open.pop_back();  // a matched closing tag closes the innermost tag
            continue;
        }
        std::optional<Color> color;
        // Searches from the innermost tag outwards and passes over tags without a colour, so
        // `<color=red><b>x</b></color>` still gives a red x.
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if ((*it)->color) {
                color = (*it)->color;
                break;
            }
        EachChar(text, t, [&](std::size_t b, std::size_t e) {
            std::string_view bytes = text.substr(b, e - b);
            char32_t cp = Utf8::Decode(bytes).front();
            glyphs.push_back({cp, std::string(bytes), color});
        });
    }
    return glyphs;
}

std::vector<Run> Runs(std::string_view text, Color base) {
    std::vector<Run> runs;
    for (const Glyph& g : Parse(text)) {
        // A tag alpha of 0.5 on a base alpha of 0.5 gives 0.25; red, green and blue of the base
        // are ignored here.
        Color c = g.color ? Color{g.color->r, g.color->g, g.color->b, g.color->a * base.a} : base;
        // Neighbouring tags that yield the same colour merge into one run. The empty test must
        // come first, as back() needs an element.
        if (runs.empty() || runs.back().color != c) runs.push_back({"", c});
        runs.back().text += g.utf8;
    }
    return runs;
}

std::string Strip(std::string_view text) {
    std::string out;
    for (const Glyph& g : Parse(text)) out += g.utf8;
    return out;
}

// Counts the same characters as Reveal does, unmatched tags included: `<b>ab` has 5.
std::size_t VisibleLength(std::string_view text) {
    return Parse(text).size();
}

std::string Reveal(std::string_view text, std::size_t visible) {
    // Pairs the tags over the full text, so a tag whose partner lies beyond the cut still counts
    // as a tag. `a<b>bc</b>d` at 2 gives `a<b>b</b>`, at 1 just `a`.
    std::vector<Token> tokens = Tokenize(text, true);
    std::size_t total = 0;
    for (const Token& t : tokens)
        if (Visible(t)) total += Utf8::Length(text.substr(t.begin, t.end - t.begin));
    if (visible >= total) return std::string(text);

    std::string out;
    std::vector<std::string> open;  // names of the tags written and not yet closed
    std::size_t shown = 0;
    for (const Token& t : tokens) {
        // Closing tags come before the cut test, so one directly after the last shown character is
        // copied as written. `open` cannot be empty here: had the opening tag been past the cut,
        // the loop would have ended at it.
        if (!Visible(t) && t.kind == Token::Close) {
            out.append(text.substr(t.begin, t.end - t.begin));
            open.pop_back();
            continue;
        }
        if (shown == visible) break;  // nothing more opens after the last shown character
        if (!Visible(t)) {
            out.append(text.substr(t.begin, t.end - t.begin));
            open.push_back(t.name);
            continue;
        }
        EachChar(text, t, [&](std::size_t b, std::size_t e) {
            // The limit can fall inside an unmatched tag, which is cut like other text: `<b>x` at
            // 2 gives `<b`.
            if (shown < visible) {
                out.append(text.substr(b, e - b));
                ++shown;
            }
        });
    }
    // Closes from the innermost outwards to keep the nesting; only the lower-case name is needed,
    // not the value.
    for (auto it = open.rbegin(); it != open.rend(); ++it) out += "</" + *it + ">";
    return out;
}

}  // namespace Engine::RichText
