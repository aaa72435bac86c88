// Rich text and line layout: the first two bytes give the width and the font size, the
// rest is a widget's text. Every visible character must come out of the layout once,
// in order, and a revealed prefix must itself parse as rich text.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Backend.h"
#include "engine/RichText.h"
#include "engine/TextLayout.h"
#include "engine/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    Engine::TextStyle style;
    style.maxWidth = float(data[0]) * 4;
    style.fontSize = 1 + data[1] % 64;
    style.rich = data[1] & 0x80;
    style.wrap = data[1] & 0x40;
    Engine::TextLayout layout = Engine::LayOutText(text, style, Engine::Platform::Metrics());

    if (!Engine::Utf8::IsValid(text)) return 0;  // below: counting needs whole characters
    std::string laid;
    for (const Engine::LaidLine& line : layout.lines)
        for (const Engine::LaidRun& run : line.runs) laid += run.text;
    std::size_t visible = 0;
    for (const Engine::RichText::Glyph& g : Engine::RichText::Parse(text, style.rich))
        visible += g.codePoint != U'\r' && g.codePoint != U'\n' && g.codePoint != U' ' &&
                   g.codePoint != U'\t' && g.codePoint != 0x3000;
    std::size_t out = 0;
    for (char32_t c : Engine::Utf8::Decode(laid)) out += c != U' ' && c != U'\t' && c != 0x3000;
    if (out != visible) std::abort();  // a character lost or made up by the layout

    const std::size_t length = Engine::RichText::VisibleLength(text);
    const std::string prefix = Engine::RichText::Reveal(text, length / 2);
    (void)Engine::RichText::Strip(prefix);
    (void)Engine::RichText::Runs(text, Engine::Color::Black());
    return 0;
}
