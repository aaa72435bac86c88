// Rich-text colour tags: which tags are read, the coloured runs they give, and the
// balanced prefixes a text reveal shows.

#include <gtest/gtest.h>

#include "engine/RichText.h"
#include "engine/Utf8.h"

using namespace Engine;
using RichText::Run;

namespace {

// Checks how colour tags in a text become coloured runs, how many characters of it are visible,
// and how it can be cut after any number of them. A table of cases covers the runs: a tag that
// pairs up is taken out and colours what it encloses, while one that does not pair up stays as
// visible text. Stripping, counting and revealing must agree on which tags are which, so the
// reveal test compares them with one another for each length. The colours below are compared
// exactly, and are written as fractions of 255 for that reason.
constexpr Color kBase{0.2f, 0.2f, 0.2f, 1};
constexpr Color kRed{1, 0, 0, 1};
// Named green has a green part of 128, not 255.
constexpr Color kGreen{0, 128 / 255.0f, 0, 1};
constexpr Color kCyan{0x58 / 255.0f, 0xE4 / 255.0f, 1, 1};

// The name becomes part of the test's name, so it must be unique and use only letters and digits.
// GoogleTest finds PrintTo through the type and prints that name instead of the raw bytes.
struct RunCase {
    const char* name;
    std::string text;
    std::vector<Run> runs;
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class PresentRichTextRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(PresentRichTextRuns, GivesColouredRuns) {
    const RunCase& c = GetParam();
    // Both the text and the colour of a run must match, and so must the number of runs: neighbours
    // of equal colour that were not merged would fail.
    EXPECT_EQ(RichText::Runs(c.text, kBase), c.runs) << c.text;
}

// In "nested" the inner close returns to the outer colour, so c is red again. "emptyPair" leaves
// nothing between a and b, and they join into one run. In the cases ending in "IsText" the tags
// keep their characters and the base colour.
INSTANTIATE_TEST_SUITE_P(
    Present, PresentRichTextRuns,
    ::testing::Values(
        RunCase{"plain", "小熊 bear", {{"小熊 bear", kBase}}},
        RunCase{"named", "a<color=red>红</color>b", {{"a", kBase}, {"红", kRed}, {"b", kBase}}},
        RunCase{"hex6", "<color=#58E4FF>蓝</color>", {{"蓝", kCyan}}},
        RunCase{"hex8", "<color=#FF000080>x</color>", {{"x", {1, 0, 0, 128 / 255.0f}}}},
        RunCase{"namedGreenIsDark", "<color=green>g</color>", {{"g", kGreen}}},
        RunCase{"nested",
                "<color=red>a<color=#58E4FF>b</color>c</color>",
                {{"a", kRed}, {"b", kCyan}, {"c", kRed}}},
        RunCase{"sameColourMerges", "<color=red>a</color><color=red>b</color>", {{"ab", kRed}}},
        RunCase{"emptyPair", "a<color=red></color>b", {{"ab", kBase}}},
        RunCase{"unknownTagIsText", "<blink>x</blink>", {{"<blink>x</blink>", kBase}}},
        RunCase{"badColourIsText", "<color=nope>x</color>", {{"<color=nope>x</color>", kBase}}},
        RunCase{"unclosedIsText", "<color=red>x", {{"<color=red>x", kBase}}},
        RunCase{"strayCloseIsText", "x</color>", {{"x</color>", kBase}}},
        RunCase{"lessThanAlone", "1 < 2", {{"1 < 2", kBase}}},
        RunCase{"boldReadPlainly", "<b>粗</b>", {{"粗", kBase}}},
        // <b> pairs with </b>; the colour tag has no partner in order and shows.
        RunCase{"crossedTagsAreText",
                "<color=red><b>x</color></b>",
                {{"<color=red>x</color>", kBase}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The tag sets alpha 128 / 255 and the widget's 0.5 halves it to about 0.25, so fading a widget
// also fades its coloured words.
TEST(PresentRichText, TagAlphaIsMultipliedByTheWidgetsAlpha) {
    auto runs = RichText::Runs("<color=#FF000080>x</color>", {0, 0, 0, 0.5f});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f * 128 / 255.0f);
}

// Short forms double each digit, so F is read as FF and 8 as 88. Quotes around a name are dropped
// and its case is ignored.
TEST(PresentRichText, ParsesColourValues) {
    EXPECT_EQ(RichText::ParseColor("#F00"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(RichText::ParseColor("#F008"), (Color{1, 0, 0, 0x88 / 255.0f}));
    EXPECT_EQ(RichText::ParseColor("\"yellow\""), (Color{1, 1, 0, 1}));
    EXPECT_EQ(RichText::ParseColor("Orange"), (Color{1, 0xa5 / 255.0f, 0, 1}));
    for (const char* name : {"red", "green", "blue", "yellow", "white", "black", "cyan", "orange"})
        EXPECT_TRUE(RichText::ParseColor(name)) << name;
    // A wrong number of digits, a digit that is not hex and a name that merely starts with a known
    // one all give no colour.
    EXPECT_FALSE(RichText::ParseColor("#12345"));
    EXPECT_FALSE(RichText::ParseColor("#GG0000"));
    EXPECT_FALSE(RichText::ParseColor("reddish"));
}

// The unknown tag <x> is shown, so its three characters count: 3 + 3 = 6. The count is in
// characters, not bytes.
TEST(PresentRichText, StripAndLengthCountVisibleCharacters) {
    std::string text = "<color=red>痛痛</color>虫<x>";
    EXPECT_EQ(RichText::Strip(text), "痛痛虫<x>");
    EXPECT_EQ(RichText::VisibleLength(text), 6u);
}

// Every prefix a reveal shows reads back as tags that all pair up: stripping it gives
// exactly the first k visible characters, and it holds no literal '<' that the full
// text does not show.
TEST(PresentRichText, EveryRevealPrefixIsBalanced) {
    std::string text =
        "【<color=red>小</color><color=red>熊</color>】说<color=#58E4FF>a<color=red>b</color>c</"
        "color>!";
    std::string visible = RichText::Strip(text);
    std::size_t n = RichText::VisibleLength(text);
    ASSERT_EQ(n, 9u);
    // Runs up to and including n, so both the empty and the complete text are covered.
    for (std::size_t k = 0; k <= n; ++k) {
        std::string shown = RichText::Reveal(text, k);
        EXPECT_EQ(RichText::Strip(shown), Utf8::Substr(visible, 0, k)) << "k=" << k << " " << shown;
        // A "<<" would mean that part of a tag had been left in front of another one.
        EXPECT_EQ(shown.find("<<"), std::string::npos);
    }
    EXPECT_EQ(RichText::Reveal(text, 3), "【<color=red>小</color><color=red>熊</color>");
    // The cut falls inside the blue stretch, so a closing tag is added right after the a. One
    // character later two are open and both get closed.
    EXPECT_EQ(RichText::Reveal(text, 6),
              "【<color=red>小</color><color=red>熊</color>】说<color=#58E4FF>a</color>");
    EXPECT_EQ(RichText::Reveal(text, 7),
              "【<color=red>小</color><color=red>熊</color>】说<color=#58E4FF>a<color=red>b</"
              "color></color>");
    EXPECT_EQ(RichText::Reveal(text, n), text);
    EXPECT_EQ(RichText::Reveal(text, 0), "");
}

// An unclosed tag is ordinary text and is revealed letter by letter. In the other two calls the
// empty pair adds no visible character: it is left out after one character and returns with the
// full text at two.
TEST(PresentRichText, RevealShowsLiteralTagsCharacterByCharacter) {
    EXPECT_EQ(RichText::Reveal("<color=red>xy", 3), "<co");
    EXPECT_EQ(RichText::Reveal("a<color=red></color>b", 1), "a");
    EXPECT_EQ(RichText::Reveal("a<color=red></color>b", 2), "a<color=red></color>b");
}

// With false the tags are not read: 3 + 1 + 4 characters come out.
TEST(PresentRichText, PlainParseShowsTags) {
    auto glyphs = RichText::Parse("<b>x</b>", false);
    EXPECT_EQ(glyphs.size(), 8u);
}

}  // namespace
