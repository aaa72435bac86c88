// Text layout with the built-in metrics (no renderer installed): at font size 20 a
// Chinese character or emoji is 20 px wide, any other character 10 px, a line 25 px.

#include <gtest/gtest.h>

#include "engine/RichText.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextLayout.h"
#include "engine/UIRect.h"
#include "engine/Utf8.h"

using namespace Engine;

namespace {

// Lays out strings at many widths and compares the lines, heights and measurement counts with
// values worked out from fixed character widths. Lay builds the style and calls LayOutText; Lines
// then joins the coloured runs of each laid line into one string, so break tests need not care how
// a line is split into runs. The cache test supplies counting metrics of its own, and the height
// tests go through a Text component in a scene.
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> out;
    for (auto& line : layout.lines) {
        std::string s;
        for (auto& run : line.runs) s += run.text;
        out.push_back(s);
    }
    return out;
}

TextLayout Lay(std::string_view text, float width, bool wrap = true) {
    TextStyle style;
    style.fontSize = 20;
    style.wrap = wrap;
    style.maxWidth = width;
    return LayOutText(text, style, Platform::Metrics());
}

// The name doubles as the test's suffix, so it must be unique and made of letters, digits or
// underscores. PrintTo keeps GoogleTest from dumping the struct's bytes when a case fails.
struct WrapCase {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
    friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class PresentTextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(PresentTextWrap, BreaksWhereExpected) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(Lines(Lay(c.text, c.width)), c.lines);
}

// The limit is inclusive: in exactFit "brave little" is 12 x 10 = 120 px. At 45 px a fifth letter
// would need 50, so longWordCut gives abcd, efgh, ij. The three spaces after "ab" would reach 50
// px on a 30 px line, yet make no line of their own. "ab" and the thumb alone fill 40 px, so a
// break before the skin tone would show up. A 20 px glyph on a 5 px line is still placed.
INSTANTIATE_TEST_SUITE_P(
    Present, PresentTextWrap,
    ::testing::Values(WrapCase{"chineseAnywhere", "小熊打败痛痛虫", 60, {"小熊打", "败痛痛", "虫"}},
                      WrapCase{
                          "latinAtSpaces", "brave little bear", 100, {"brave", "little", "bear"}},
                      WrapCase{"exactFit", "brave little bear", 120, {"brave little", "bear"}},
                      WrapCase{"longWordCut", "abcdefghij", 45, {"abcd", "efgh", "ij"}},
                      WrapCase{"latinThenChinese", "go小熊", 50, {"go小", "熊"}},
                      WrapCase{"spacesHangAtTheEdge", "ab   cd", 30, {"ab", "cd"}},
                      WrapCase{"lineFeeds", "a\n\nb", 100, {"a", "", "b"}},
                      WrapCase{"trailingLineFeed", "a\n", 100, {"a", ""}},
                      WrapCase{"emojiModifierStays", "ab👍🏽", 40, {"ab", "👍🏽"}},
                      WrapCase{"oneWideGlyphOverflows", "熊", 5, {"熊"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PresentTextLayout, NoWidthEverCutsACharacter) {
    // The escapes spell a combining accent (CC 81) after a plain e and a single accented letter
    // (C3 A9). The t and the space behind them are no hex digits, so they end the escapes.
    std::string text =
        "小熊 brave<color=red>勇敢</color>的 e\xCC\x81t\xC3\xA9 🧸🦠 abc❤️def "
        "痛痛虫！";
    std::string visible = RichText::Strip(text);
    for (float width = 1; width <= 260; width += 1) {
        TextLayout layout = Lay(text, width);
        std::string joined;
        for (const std::string& line : Lines(layout)) {
            ASSERT_TRUE(Utf8::IsValid(line)) << "width " << width << ": " << line;
            char32_t first = line.empty() ? 0 : Utf8::At(line, 0);
            // U+FE0F and U+0301 modify the character before them, so one at the start of a line
            // was parted from its base.
            EXPECT_NE(first, 0xFE0F) << "width " << width;
            EXPECT_NE(first, 0x0301) << "width " << width;
            joined += line;
        }
        // Only the spaces at the breaks go missing.
        std::string withoutSpaces, joinedWithoutSpaces;
        // Working byte by byte is sound because in UTF-8 the space byte does not occur inside a
        // longer character.
        for (char c : visible)
            if (c != ' ') withoutSpaces += c;
        for (char c : joined)
            if (c != ' ') joinedWithoutSpaces += c;
        ASSERT_EQ(joinedWithoutSpaces, withoutSpaces) << "width " << width;
    }
}

// Chinese punctuation that closes never starts a line and punctuation that opens never
// ends one, at any width, wherever it stands in the sentence.
TEST(PresentTextLayout, ChinesePunctuationStaysWithItsWord) {
    const std::vector<std::string> closing = {"，", "。", "！", "、", "？",
                                              "；", "：", "）", "」", "》"};
    const std::vector<std::string> opening = {"（", "「", "《", "“"};
    std::vector<std::string> texts;
    for (const std::string& p : closing) {
        texts.push_back("小熊打" + p + "败痛痛虫" + p + "好棒");
        texts.push_back("熊" + p + "小熊打败痛痛虫");
    }
    for (const std::string& p : opening) {
        texts.push_back("小熊" + p + "打败痛痛虫" + p + "好棒");
        texts.push_back("小熊打败痛痛" + p + "虫");
    }
    for (const std::string& text : texts)
        for (float width = 40; width <= 200; width += 10)
            for (const std::string& line : Lines(Lay(text, width))) {
                for (const std::string& p : closing)
                    EXPECT_FALSE(line.starts_with(p)) << text << " at " << width << ": " << line;
                // A line made of the opening mark alone is accepted; any other line ending in one
                // fails.
                for (const std::string& p : opening)
                    EXPECT_FALSE(line.ends_with(p) && line != p)
                        << text << " at " << width << ": " << line;
            }
    // The character before the comma goes down with it.
    EXPECT_EQ(Lines(Lay("小熊打，败痛痛", 60)),
              (std::vector<std::string>{"小熊", "打，败", "痛痛"}));
    // "小熊（" would fill 60 px but end on the bracket, so the bracket moves down and makes "（打败",
    // again 60 px. In the case above the comma would be a fourth 20 px glyph, so 打 moves down to
    // keep it off the line start.
    EXPECT_EQ(Lines(Lay("小熊（打败", 60)), (std::vector<std::string>{"小熊", "（打败"}));
}

// Emoji sequences joined by zero-width joiners, with skin tones or a keycap, are one
// character to a reader: no width ever cuts one, even when it is wider than the line.
TEST(PresentTextLayout, EmojiSequencesAreNeverCut) {
    const std::vector<std::string> sequences = {"👨\u200D👩\u200D👧\u200D👦",
                                                "👩🏽\u200D⚕️",
                                                "🏳️\u200D🌈",
                                                "1️⃣",
                                                "👍🏿",
                                                "🧑\u200D🤝\u200D🧑"};
    for (const std::string& seq : sequences) {
        const std::string text = "ab" + seq + "小熊" + seq + seq + " x" + seq;
        for (float width = 10; width <= 240; width += 5) {
            std::string joined;
            for (const std::string& line : Lines(Lay(text, width))) {
                // A line holds whole sequences only: strip them and no joiner or
                // modifier may be left.
                std::string rest = line;
                // The search starts over after each erase until no whole copy is left, so a
                // joiner, variation selector, keycap mark or skin tone found afterwards comes from
                // a cut sequence.
                for (std::size_t at; (at = rest.find(seq)) != std::string::npos;)
                    rest.erase(at, seq.size());
                EXPECT_EQ(rest.find("\u200D"), std::string::npos) << seq << " at " << width;
                EXPECT_EQ(rest.find("\uFE0F"), std::string::npos) << seq << " at " << width;
                EXPECT_EQ(rest.find("\u20E3"), std::string::npos) << seq << " at " << width;
                EXPECT_EQ(rest.find("🏿"), std::string::npos) << seq << " at " << width;
                EXPECT_EQ(rest.find("🏽"), std::string::npos) << seq << " at " << width;
                joined += line;
            }
            // Only the space goes missing, where a line breaks at it.
            std::string expected = text;
            expected.erase(expected.find(' '), 1);
            // joined has lost the space if a line broke there and still holds it otherwise;
            // removing it when present lets both outcomes match the expected text.
            if (auto space = joined.find(' '); space != std::string::npos) joined.erase(space, 1);
            EXPECT_EQ(joined, expected) << seq << " at " << width;
        }
    }
}

// A run with no break opportunity at all (letters joined by zero-width joiners, a long
// word, an unbroken string of digits) still wraps, at character boundaries, and every
// character comes out once. Laying it out is linear: this one is 300,000 characters.
TEST(PresentTextLayout, LongUnbreakableRunsWrapAtCharacters) {
    struct Case {
        const char* name;
        std::string unit;
        std::size_t repeat;
    };
    const Case cases[] = {{"joinedLetters", "a\u200D", 150000},
                          {"oneLongWord", "b", 200000},
                          {"digits", "7", 100000}};
    for (const Case& c : cases) {
        std::string text;
        for (std::size_t i = 0; i < c.repeat; ++i) text += c.unit;
        TextLayout layout = Lay(text, 200);
        std::size_t characters = 0;
        for (const LaidLine& line : layout.lines) {
            // At 10 px each, 20 letters fit in 200 px, so the long word makes 10,000 lines and the
            // digits 5,000. The bound of 100 below only has to show that wrapping took place.
            EXPECT_LE(line.width, 200) << c.name;
            for (const LaidRun& run : line.runs) characters += Utf8::Length(run.text);
        }
        EXPECT_EQ(characters, Utf8::Length(text)) << c.name;
        EXPECT_GT(layout.lines.size(), 100u) << c.name;
    }
}

// Metrics that count how often a character is measured: a layout that is made again
// measures every character again.
struct CountingMetrics : TextMetrics {
    int advances = 0;
    float lineHeight = 25;
    // Ignores the character and the size, so a text's width is its length times 10 and the cost of
    // a layout can be read from advances.
    float Advance(char32_t, int) override {
        ++advances;
        return 10;
    }
    float LineHeight(int) override { return lineHeight; }
    float Ascent(int) override { return 20; }
};

TEST(PresentTextLayout, UnchangedTextIsNotLaidOutAgain) {
    CountingMetrics metrics;
    LayoutCache cache;
    TextStyle style;
    style.maxWidth = 50;
    // At 10 px a character brave fills the 50 px, little is cut after littl, and "e bear" would
    // need 60, so e stands alone. The reference is read only before the next Get.
    const TextLayout& first = cache.Get("brave little bear", style, metrics);
    ASSERT_EQ(Lines(first), (std::vector<std::string>{"brave", "littl", "e", "bear"}));
    const int once = metrics.advances;
    for (int draw = 0; draw < 10; ++draw) cache.Get("brave little bear", style, metrics);
    EXPECT_EQ(metrics.advances, once);

    // What makes a new layout: another text, another width, other measures.
    cache.Get("brave bear", style, metrics);
    // "brave bear" has ten characters with its space, so ten more calls mean each was measured
    // once.
    EXPECT_EQ(metrics.advances, once + 10);
    style.maxWidth = 200;
    EXPECT_EQ(Lines(cache.Get("brave bear", style, metrics)),
              (std::vector<std::string>{"brave bear"}));
    EXPECT_EQ(metrics.advances, once + 20);
    // Text, style and metrics object are the same as in the last call; only the value LineHeight
    // returns differs, and the cache has to notice it.
    metrics.lineHeight = 30;
    EXPECT_FLOAT_EQ(cache.Get("brave bear", style, metrics).lineHeight, 30);
}

TEST(PresentTextLayout, WrappedLinesStayInsideTheWidth) {
    std::string text = "the little bear 小熊 fights the pain bugs 痛痛虫 every day";
    for (float width : {40.0f, 75.0f, 110.0f, 200.0f}) {
        TextLayout layout = Lay(text, width);
        for (auto& line : layout.lines) EXPECT_LE(line.width, width) << width;
    }
}

TEST(PresentTextLayout, WrappedLinesKeepTheirColours) {
    // Tags take no room: 小熊打 is 60 px and fills the first line. The colour change splits it into
    // two runs, the second starting at x = 40 after two 20 px characters.
    TextLayout layout = Lay("<color=red>小熊</color>打败", 60);
    ASSERT_EQ(layout.lines.size(), 2u);
    ASSERT_EQ(layout.lines[0].runs.size(), 2u);
    EXPECT_EQ(layout.lines[0].runs[0].text, "小熊");
    EXPECT_EQ(layout.lines[0].runs[0].color, Color::Red());
    EXPECT_EQ(layout.lines[0].runs[1].text, "打");
    EXPECT_FLOAT_EQ(layout.lines[0].runs[1].x, 40);
    EXPECT_EQ(layout.lines[1].runs[0].text, "败");
}

TEST(PresentTextLayout, WithoutWrapLinesRunOn) {
    EXPECT_EQ(Lines(Lay("brave little bear", 30, false)),
              std::vector<std::string>{"brave little bear"});
}

struct HeightCase {
    std::string text;
    float width;
    float lineSpacing;
    float height;
    friend void PrintTo(const HeightCase& c, std::ostream* os) {
        *os << c.text << " at " << c.width << " px, spacing " << c.lineSpacing;
    }
};

class PresentTextHeight : public ::testing::TestWithParam<HeightCase> {};

// The scene is not stepped, so the height has to be computed on demand from the UIRect's width.
// Seven characters at 60 px make three lines, and spacing 1.5 gives 25 + 2 x 37.5 = 100. Spacing
// has no effect on a single line, and empty text gives 0, not one line.
TEST_P(PresentTextHeight, PreferredHeightCountsLinesAndSpacing) {
    const HeightCase& c = GetParam();
    Scene scene;
    SceneObject* o = scene.CreateObject("text");
    auto* rect = o->AddComponent<UIRect>();
    rect->width = c.width;
    auto* text = o->AddComponent<Text>();
    text->fontSize = 20;
    text->lineSpacing = c.lineSpacing;
    text->text = c.text;
    EXPECT_FLOAT_EQ(text->PreferredHeight(), c.height) << c.text;
}

// One line is 25 px; each further line adds 25 x spacing.
INSTANTIATE_TEST_SUITE_P(Present, PresentTextHeight,
                         ::testing::Values(HeightCase{"", 100, 1, 0}, HeightCase{"A", 100, 1, 25},
                                           HeightCase{"A", 100, 2, 25},
                                           HeightCase{"小熊打败痛痛虫", 60, 1, 75},
                                           HeightCase{"小熊打败痛痛虫", 60, 1.5f, 100},
                                           HeightCase{"小熊打败痛痛虫", 200, 1.5f, 25},
                                           HeightCase{"a\nb", 100, 0.5f, 37.5f}));

// Here spacing does scale the single line, 25 x 1.2 = 30, whereas PreferredHeight keeps its first
// line at 25. No UIRect is needed.
TEST(PresentTextLayout, LineHeightHelperIsOneLineTimesSpacing) {
    Scene scene;
    auto* text = scene.CreateObject("t")->AddComponent<Text>();
    text->fontSize = 20;
    text->lineSpacing = 1.2f;
    text->text = "anything at all, it does not matter";
    EXPECT_FLOAT_EQ(CalculateTextHeight(*text), 30);
}

}  // namespace
