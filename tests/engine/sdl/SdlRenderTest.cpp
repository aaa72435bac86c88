// Drawing on the headless SDL canvas, checked in the PNG screenshots it writes:
// rectangles and pictures the right way up, text runs and their fonts, emoji, placeholders.

#include <fstream>

#include "engine/Sprite.h"
#include "engine/sdl/SdlTestCanvas.h"
#include "engine/sdl/SdlText.h"

using namespace Engine;
using SdlTest::Box;
using SdlTest::Find;
using SdlTest::Rgb;
using SdlCanvas = SdlTest::Canvas;

namespace {

// A picture file that is red above and blue below.
std::filesystem::path WriteTwoColourPng(const std::filesystem::path& file) {
    return SdlTest::WriteTwoColourPng(file, {255, 0, 0, 255}, {0, 0, 255, 255});
}

}  // namespace

TEST_F(SdlCanvas, ScreenshotIsTheWholeCanvasWithYUpAndBlending) {
    R().BeginFrame(Color::Black());
    R().FillRect({0, 0, 200, 100}, {0, 0, 1, 1});
    R().FillRect({1820, 1000, 100, 80}, {0, 1, 0, 1});
    R().FillRect({100, 0, 100, 100}, {1, 1, 1, 0.5f});  // half over the blue one
    auto shot = Finish();
    ASSERT_EQ(shot->Width(), kCanvasWidth);
    ASSERT_EQ(shot->Height(), kCanvasHeight);
    Rgb blue = shot->At(50, 50), green = shot->At(1900, 1050), mixed = shot->At(150, 50);
    EXPECT_EQ(blue.b, 255);
    EXPECT_EQ(blue.r, 0);
    EXPECT_EQ(green.g, 255);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_EQ(mixed.b, 255);
    EXPECT_EQ(shot->At(960, 540).r + shot->At(960, 540).g + shot->At(960, 540).b, 0);
}

TEST_F(SdlCanvas, RedTextRunSitsOnItsBaselineAndMeasuresItsAdvances) {
    const std::string text = "小熊Bear";
    const int size = 64;
    float width = 0;
    for (char32_t c : U"小熊Bear") width += R().Advance(c, size);
    const float ascent = R().Ascent(size), line = R().LineHeight(size);
    ASSERT_GT(ascent, 0);
    ASSERT_GT(line, ascent);

    R().BeginFrame(Color::Black());
    R().DrawTextRun(text, {200, 600}, size, Color::Red());
    R().DrawTextRun(text, {200, 300}, size, {1, 0, 0, 0.5f});  // the same run, fading
    auto shot = Finish();

    Box red = Find(*shot, SdlTest::IsRed);
    ASSERT_GT(red.count, 500);
    EXPECT_GE(red.minX, 198);
    EXPECT_LE(red.minX, 215);
    EXPECT_GE(red.maxX, 200 + width - 16);
    EXPECT_LE(red.maxX, 200 + width + 4);
    EXPECT_LE(red.maxY, 600 + ascent + 1);  // nothing above the ascent...
    EXPECT_GE(red.maxY, 600 + ascent * 0.6f);
    EXPECT_GE(red.minY, 600 - (line - ascent) - 1);  // ...or below the descent
    EXPECT_GT(red.minY, 400);                        // the faded copy is not full red

    int faded = shot->Count(190, 250, 800, 400, [](Rgb p) { return p.r > 100 && p.r < 150; });
    EXPECT_GT(faded, 300);
    EXPECT_EQ(shot->Count(190, 250, 800, 400, SdlTest::IsRed), 0);
    EXPECT_EQ(platform->Text().CachedRuns(), 1u);
}

// The text font is one face set to each size as text asks for it: text made after text
// of other sizes measures and draws exactly as in a renderer that never used another.
TEST_F(SdlCanvas, TextMadeAfterOtherSizesIsTheSameAsTextMadeFirst) {
    const std::string text = "勇敢的小熊 Bear";
    const int size = 48;
    struct Made {
        float line, ascent, advance;
        std::unique_ptr<SdlTest::Shot> shot;
    };
    auto make = [&] {
        Made made{R().LineHeight(size), R().Ascent(size), R().Advance(U'熊', size), nullptr};
        R().BeginFrame(Color::Black());
        R().DrawTextRun(text, {100, 500}, size, Color::White());
        made.shot = Finish();
        return made;
    };
    Made first = make();
    Start({});
    for (int other : {20, 100, 33}) {
        EXPECT_GT(R().LineHeight(other), 0);
        EXPECT_GT(R().Advance(U'字', other), 0);
        R().BeginFrame(Color::Black());
        R().DrawTextRun("别的字 other", {100, 200}, other, Color::White());
        Finish();
    }
    Made later = make();
    EXPECT_EQ(later.line, first.line);
    EXPECT_EQ(later.ascent, first.ascent);
    EXPECT_EQ(later.advance, first.advance);
    int differing = 0;
    for (int y = 380; y < 560; ++y)
        for (int x = 80; x < 900; ++x) {
            const Rgb a = first.shot->At(x, y), b = later.shot->At(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(first.shot->Count(80, 380, 900, 560, [](Rgb p) { return p.r > 200; }), 500);
}

TEST_F(SdlCanvas, CharactersTheTextFontLacksComeFromTheEmojiFont) {
    SdlText& text = platform->Text();
    EXPECT_EQ(text.FaceFor(U'熊'), SdlText::Face::Text);
    EXPECT_EQ(text.FaceFor(U'a'), SdlText::Face::Text);
    EXPECT_EQ(text.FaceFor(U'🧸'), SdlText::Face::Emoji);
    EXPECT_EQ(text.FaceFor(U'\uE000'), SdlText::Face::Box);  // in no font: a visible box
    EXPECT_EQ(text.FaceFor(U'\uFE0F'), SdlText::Face::Invisible);
    EXPECT_GT(R().Advance(U'熊', 40), 0);
    EXPECT_EQ(R().Advance(U'\uFE0F', 40), 0);
    // Emoji come from one fixed strike, scaled: twice the size, twice the advance.
    float bear = R().Advance(U'🧸', 40);
    EXPECT_GT(bear, 20);
    EXPECT_NEAR(R().Advance(U'🧸', 80), 2 * bear, 1);

    const int size = 96;
    float first = R().Advance(U'熊', size);
    R().BeginFrame(Color::Black());
    R().DrawTextRun("熊🧸\uE000", {100, 500}, size, Color::Red());
    auto shot = Finish();
    int x1 = 100 + int(first), x2 = x1 + int(R().Advance(U'🧸', size));
    EXPECT_GT(shot->Count(100, 450, x1, 620, SdlTest::IsRed), 200);
    EXPECT_EQ(shot->Count(100, 450, x1, 620, SdlTest::IsColourful), 0);
    // The bear keeps its own colours although the run is red.
    EXPECT_GT(shot->Count(x1, 450, x2, 620, SdlTest::IsColourful), 1500);
    // The missing character is an outline in the text colour: red edges, a dark middle.
    int x3 = x2 + int(R().Advance(U'\uE000', size));
    EXPECT_GT(shot->Count(x2, 490, x3, 600, SdlTest::IsRed), 100);
    Rgb middle = shot->At((x2 + x3) / 2, 500 + int(size * 0.35f));
    EXPECT_LT(middle.r, 40);
}

TEST_F(SdlCanvas, EmojiSpriteHasColourAndOutlivesItsRenderer) {
    Sprite bear("bear");
    bear.source = Sprite::Source::Emoji;
    bear.emoji = "🧸";
    bear.width = bear.height = 200;
    ASSERT_TRUE(R().PrepareSprite(bear));
    EXPECT_EQ(bear.width, 200);
    ASSERT_NE(bear.texture, nullptr);

    R().BeginFrame(Color::Black());
    R().DrawSprite(bear, {500, 300, 200, 200}, 0, Color::White());
    auto shot = Finish();
    EXPECT_GT(shot->Count(500, 300, 700, 500, SdlTest::IsColourful), 8000);
    EXPECT_EQ(shot->Count(0, 0, 490, 1080, SdlTest::IsColourful), 0);

    // A new renderer makes its own texture; the old one is never drawn or freed twice.
    Start({});
    R().BeginFrame(Color::Black());
    R().DrawSprite(bear, {500, 300, 200, 200}, 0, Color::White());
    EXPECT_GT(Finish()->Count(500, 300, 700, 500, SdlTest::IsColourful), 8000);
}

TEST_F(SdlCanvas, MissingPictureLogsOneLineAndDrawsMagenta) {
    Sprite missing("bed");
    missing.source = Sprite::Source::File;
    missing.file = "/nonexistent/bb-missing-bed.png";
    EXPECT_FALSE(R().PrepareSprite(missing));
    R().BeginFrame(Color::Black());
    R().DrawSprite(missing, {100, 100, 200, 100}, 0, Color::Red());  // the tint does not hide it
    R().DrawSprite(missing, {400, 100, 100, 100}, 0, Color::White());
    auto shot = Finish();
    int lines = 0;
    for (const auto& line : log.lines)
        lines += line.find("bb-missing-bed.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(shot->Count(100, 100, 300, 200, SdlTest::IsMagenta), 200 * 100);
    EXPECT_EQ(shot->Count(400, 100, 500, 200, SdlTest::IsMagenta), 100 * 100);
}

TEST_F(SdlCanvas, PicturesStayUprightAndTurnCounterClockwise) {
    auto file = WriteTwoColourPng(shotFile.string() + ".in.png");
    Sprite flag("flag");
    flag.source = Sprite::Source::File;
    flag.file = file.string();
    ASSERT_TRUE(R().PrepareSprite(flag));
    EXPECT_EQ(flag.width, 40);
    EXPECT_EQ(flag.height, 40);

    R().BeginFrame(Color::Black());
    R().DrawSprite(flag, {100, 100, 200, 200}, 0, Color::White());
    R().DrawSprite(flag, {600, 100, 200, 200}, 90, Color::White());  // its top turns to the left
    R().DrawSprite(flag, {1000, 100, 200, 200}, 0, {0, 1, 1, 1});    // red top tinted away
    auto shot = Finish();
    std::filesystem::remove(file);
    EXPECT_EQ(shot->At(200, 250).r, 255);
    EXPECT_EQ(shot->At(200, 150).b, 255);
    EXPECT_EQ(shot->At(650, 200).r, 255);
    EXPECT_EQ(shot->At(750, 200).b, 255);
    Rgb tinted = shot->At(1100, 250);
    EXPECT_EQ(tinted.r + tinted.g + tinted.b, 0);
}

TEST_F(SdlCanvas, SvgPictureReportsItsOwnSize) {
    std::filesystem::path file = shotFile.string() + ".in.svg";
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">)"
                        << R"(<rect width="100" height="50" fill="#00ff00"/></svg>)";
    Sprite leaf("leaf");
    leaf.source = Sprite::Source::File;
    leaf.file = file.string();
    ASSERT_TRUE(R().PrepareSprite(leaf));
    std::filesystem::remove(file);
    EXPECT_EQ(leaf.width, 100);
    EXPECT_EQ(leaf.height, 50);
    R().BeginFrame(Color::Black());
    R().DrawSprite(leaf, {300, 300, 300, 150}, 0, Color::White());
    auto shot = Finish();
    int green = shot->Count(300, 300, 600, 450, [](Rgb p) { return p.g > 250 && p.r < 5; });
    EXPECT_GT(green, 300 * 150 * 95 / 100);
}

TEST_F(SdlCanvas, MissingFontFamilyLogsAndStillDraws) {
    log.Clear();
    Start({.fontFamily = "No Such Family Bear"});
    int lines = 0;
    for (const auto& line : log.lines)
        lines += line.find("No Such Family Bear") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(platform->Text().TextFontFile().empty());  // fontconfig's replacement
    R().BeginFrame(Color::Black());
    R().DrawTextRun("Bear 小熊", {100, 500}, 64, Color::Red());
    auto shot = Finish();
    EXPECT_GT(shot->Count(100, 450, 600, 600, SdlTest::IsRed), 300);
}
