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
            EXPECT_NE(first, 0xFE0F) << "width " << width;
            EXPECT_NE(first, 0x0301) << "width " << width;
            joined += line;
        }
        // Only the spaces at the breaks go missing.
        std::string withoutSpaces, joinedWithoutSpaces;
        for (char c : visible)
            if (c != ' ') withoutSpaces += c;
        for (char c : joined)
            if (c != ' ') joinedWithoutSpaces += c;
        ASSERT_EQ(joinedWithoutSpaces, withoutSpaces) << "width " << width;
    }
}

TEST(PresentTextLayout, WrappedLinesStayInsideTheWidth) {
    std::string text = "the little bear 小熊 fights the pain bugs 痛痛虫 every day";
    for (float width : {40.0f, 75.0f, 110.0f, 200.0f}) {
        TextLayout layout = Lay(text, width);
        for (auto& line : layout.lines) EXPECT_LE(line.width, width) << width;
    }
}

TEST(PresentTextLayout, WrappedLinesKeepTheirColours) {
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

TEST(PresentTextLayout, LineHeightHelperIsOneLineTimesSpacing) {
    Scene scene;
    auto* text = scene.CreateObject("t")->AddComponent<Text>();
    text->fontSize = 20;
    text->lineSpacing = 1.2f;
    text->text = "anything at all, it does not matter";
    EXPECT_FLOAT_EQ(CalculateTextHeight(*text), 30);
}

}  // namespace
