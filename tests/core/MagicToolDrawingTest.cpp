// MagicTool's hand-drawn digits, colour marks and text height.

#include <gtest/gtest.h>

#include "core/MagicTool.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"

using Utility::MagicTool;

namespace {

// Checks which digit sprites MagicTool puts into images, how it marks characters for colour, and
// its text height and screenshot log. The fixture makes ten sprites named "0" to "9" and five
// images, so Shown can turn the state of the images into a string and a test can compare it as
// text. The tests outside the fixture need no sprites and call MagicTool directly.
struct HandDigits : ::testing::Test {
    std::vector<std::unique_ptr<Engine::Sprite>> owned;
    std::vector<Engine::Sprite*> digits;
    Engine::Scene scene;
    Engine::Image* images[5]{};  // hundredths, tenths, units, tens, hundreds

    HandDigits() {
        for (int k = 0; k < 10; ++k) {
            owned.push_back(std::make_unique<Engine::Sprite>(std::to_string(k)));
            digits.push_back(owned.back().get());
        }
        for (auto*& image : images)
            image = scene.CreateObject("digit")->AddComponent<Engine::Image>();
    }
    std::string Shown() {  // the shown digits from hundreds down to hundredths, '-' when hidden
        std::string out;
        for (int i = 4; i >= 0; --i)
            out += images[i]->Object()->activeSelf() && images[i]->sprite ? images[i]->sprite->name
                                                                          : "-";
        return out;
    }
};

}  // namespace

TEST_F(HandDigits, ShowTimeIn999PicksEachPlaceAndHidesLeadingZeros) {
    struct Case {
        float number;
        const char* shown;
    };
    const Case cases[] = {
        {7.5f, "--750"}, {105.25f, "10525"}, {1234.0f, "99999"}, {0.05f, "--005"}, {10.0f, "-1000"},
    };
    for (const Case& c : cases) {
        // The case before may have left images hidden. Switching them all on first means that a
        // '-' comes from this call.
        for (auto* image : images) image->Object()->SetActive(true);
        MagicTool::ShowTimeInHandDrawIn999(digits, c.number, images[0], images[1], images[2],
                                           images[3], images[4]);
        EXPECT_EQ(Shown(), c.shown) << c.number;
    }
}

// The fraction is dropped, not rounded: 3.7 shows 3.
TEST_F(HandDigits, ShowTimeIn9CapsAtNine) {
    MagicTool::ShowTimeInHandDrawIn9(digits, 42.0f, images[2]);
    EXPECT_EQ(images[2]->sprite->name, "9");
    MagicTool::ShowTimeInHandDrawIn9(digits, 3.7f, images[2]);
    EXPECT_EQ(images[2]->sprite->name, "3");
}

// For 250 the list holds 0, 5, 2, so a caller lays the sprites out from right to left. Zero still
// gives one digit, not an empty list.
TEST_F(HandDigits, HandMakeINumbersListsDigitsFromTheUnitsUp) {
    auto names = [](const std::vector<Engine::Sprite*>& sprites) {
        std::string out;
        for (auto* s : sprites) out += s->name;
        return out;
    };
    std::vector<Engine::Sprite*> result;
    MagicTool::HandMakeINumbers(digits, 250, result);
    EXPECT_EQ(names(result), "052");
    MagicTool::HandMakeINumbers(digits, 0, result);
    EXPECT_EQ(names(result), "0");
    MagicTool::HandMakeINumbers(digits, 10, result);
    EXPECT_EQ(names(result), "01");

    // The sprite for 5 is among these nine, yet the call is refused: the number of sprites is
    // checked, not whether the needed one is there.
    std::vector<Engine::Sprite*> nine(digits.begin(), digits.begin() + 9);
    try {
        MagicTool::HandMakeINumbers(nine, 5, result);
        FAIL() << "nine sprites must be refused";
    } catch (const Utility::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "手绘数字数量错误");
    }
    EXPECT_TRUE(result.empty());  // cleared before the check
}

// Each mark becomes an empty pair and each character between the marks gets a pair of its own, so
// "[bc]" turns into "[]", "[b]", "[c]", "[]". Text without marks is unchanged, and a mark string
// of one character is refused.
TEST(MagicToolRepeatForRich, GivesEveryMarkedCharacterItsOwnPair) {
    EXPECT_EQ(MagicTool::RepeatForRich("a[bc]d", "[]"), "a[][b][c][]d");
    EXPECT_EQ(MagicTool::RepeatForRich("没有颜色", "[]"), "没有颜色");
    EXPECT_EQ(MagicTool::RepeatForRich("打败【痛虫】", "【】"), "打败【】【痛】【虫】【】");
    EXPECT_THROW(MagicTool::RepeatForRich("x", "["), Utility::ArgumentError);
}

TEST(MagicToolTextHeight, IsOneLineTimesLineSpacing) {
    Engine::Scene scene;
    auto* text = scene.CreateObject("t")->AddComponent<Engine::Text>();
    text->fontSize = 40;
    text->lineSpacing = 1.5f;
    // The expected height is built from the platform's own line height, so the test does not
    // depend on a particular font.
    float one = Engine::Platform::Metrics().LineHeight(40);
    EXPECT_FLOAT_EQ(MagicTool::CalculateTextHeight(*text), one * 1.5f);
}

TEST(MagicToolScreenShot, WithoutAWindowLogsInsteadOfWriting) {
    // The capture has to exist before the call, because the log line is the only result that is
    // checked.
    Engine::LogCapture log;
    MagicTool::ScreenShot();
    EXPECT_TRUE(log.Contains("ScreenShot: nothing is drawn"));
}
