// MagicTool section 7: hand-drawn digits, text height, screenshots and colour marks.

#include <cmath>
#include <filesystem>

#include "core/MagicTool.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Utf8.h"

namespace Utility {

namespace {
constexpr std::size_t kHandDigits = 10;

// The digit of `value` at one place, computed in single precision as the numbers are
// stored, so 999.99 reads as nine in every place.
int Digit(float value) {
    // fmod drops the places above the units and floor drops the fraction: 47.25 leaves 7.25 and
    // then 7. A negative remainder floors below zero, which ShowDigit passes over.
    return static_cast<int>(std::floor(std::fmod(value, 10.0f)));
}

void ShowDigit(Engine::Image* image, const std::vector<Engine::Sprite*>& sprites, int digit) {
    // A digit without a sprite leaves the image showing what it had before, and an image that is
    // none is skipped, so callers may pass fewer places.
    if (!image || digit < 0 || digit >= static_cast<int>(sprites.size())) return;
    image->sprite = sprites[static_cast<std::size_t>(digit)];
}

void SetShown(Engine::Image* image, bool shown) {
    // The whole scene object is switched, not just the picture, so anything that depends on the
    // object's activity follows it.
    if (image && image->Object()) image->Object()->SetActive(shown);
}

void RequireTenDigits(const std::vector<Engine::Sprite*>& sprites) {
    if (sprites.size() != kHandDigits) throw ArgumentError("手绘数字数量错误", "handNumbers");
}
}  // namespace

void MagicTool::ShowTimeInHandDrawIn999(const std::vector<Engine::Sprite*>& handNumbers,
                                        float number, Engine::Image* digit_10,
                                        Engine::Image* digit_1, Engine::Image* digit1,
                                        Engine::Image* digit10, Engine::Image* digit100) {
    RequireTenDigits(handNumbers);
    // Without the cap the places above hundreds would simply be lost: 1234 would show as 234.00.
    number = std::min(number, 999.99f);
    // Each place is shifted into the units before Digit reads it. 47.25 gives 4725, 472.5, 47.25,
    // 4.725 and 0.4725, so the digits are 5, 2, 7, 4 and 0; the hundreds image is then hidden.
    const int hundredths = Digit(number * 100.0f);
    const int tenths = Digit(number * 10.0f);
    const int units = Digit(number);
    const int tens = Digit(number / 10.0f);
    const int hundreds = Digit(number / 100.0f);
    ShowDigit(digit_10, handNumbers, hundredths);
    ShowDigit(digit_1, handNumbers, tenths);
    ShowDigit(digit1, handNumbers, units);
    ShowDigit(digit10, handNumbers, tens);
    ShowDigit(digit100, handNumbers, hundreds);
    // The tens stay visible when only the hundreds are set, or 305 would read as 35. Hidden images
    // have already received their sprite, so showing them again needs no further step.
    SetShown(digit10, tens != 0 || hundreds != 0);
    SetShown(digit100, hundreds != 0);
}

void MagicTool::ShowTimeInHandDrawIn9(const std::vector<Engine::Sprite*>& handNumbers, float number,
                                      Engine::Image* digit1) {
    RequireTenDigits(handNumbers);
    // The cap turns 12 into 9 rather than into its last digit 2. Fractions are cut, not rounded:
    // 4.8 shows 4.
    ShowDigit(digit1, handNumbers, Digit(std::min(number, 9.0f)));
}

void MagicTool::HandMakeINumbers(const std::vector<Engine::Sprite*>& spriteDigits, int numDigits,
                                 std::vector<Engine::Sprite*>& resultDigit) {
    // Clearing comes before the check, so after the error the caller holds an empty list and not
    // the digits of an earlier number.
    resultDigit.clear();
    if (spriteDigits.size() != kHandDigits) throw ArgumentError("手绘数字数量错误", "spriteDigits");
    // The places are counted on the decimal text, so 0 still has one place and gives one zero
    // sprite.
    const std::size_t places = std::to_string(numDigits).size();
    // The power is 64 bits wide because a ten-digit number needs power * 10 to reach 10000000000,
    // beyond 32 bits.
    long long power = 1;
    for (std::size_t i = 0; i < places; ++i, power *= 10) {
        // The remainder cuts off the places above and the division those below. For 250 the steps
        // are 250 % 10 / 1 = 0, 250 % 100 / 10 = 5 and 250 % 1000 / 100 = 2.
        long long digit = (static_cast<long long>(numDigits) % (power * 10)) / power;
        // Negative numbers are outside the domain; their sign place has no sprite.
        if (digit >= 0 && digit < 10)
            resultDigit.push_back(spriteDigits[static_cast<std::size_t>(digit)]);
    }
}

float MagicTool::CalculateTextHeight(const Engine::Text& textBox) {
    // The Engine:: qualifier matters: without it the name would find this member again, and the
    // call would recurse without end.
    return Engine::CalculateTextHeight(textBox);
}

void MagicTool::ScreenShot() {
    Engine::RenderBackend* renderer = Engine::Platform::Renderer();
    if (!renderer) {
        Engine::Log::Write("ScreenShot: nothing is drawn without a window");
        return;
    }
    Engine::LocalDateTime now = Engine::LocalTime::Now();
    char name[64];
    // The time is written without the '/' and ':' that ShowCurrentTime uses, since they cannot
    // stand in a file name on Windows.
    std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d.png", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    std::filesystem::path folder = Engine::DataFolder::Path() / "screenshots";
    std::error_code ec;
    // The error_code form keeps a failed creation from throwing; ec is not read, and the log
    // message depends on what SavePng returns.
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path file = folder / name;
    if (auto error = renderer->SavePng(file))
        Engine::Log::Write("ScreenShot: " + *error);
    else
        Engine::Log::Write("ScreenShot: " + file.string());
}

std::string MagicTool::RepeatForRich(std::string_view ori, std::string_view pair) {
    // The pair is counted in characters, not bytes, so full-width brackets of three bytes each are
    // accepted.
    std::u32string brackets = Engine::Utf8::Decode(pair);
    if (brackets.size() != 2) throw ArgumentError("括号需要两个字符", "pair");
    const std::string open = Engine::Utf8::Encode(brackets[0]);
    const std::string close = Engine::Utf8::Encode(brackets[1]);
    std::string result;
    bool inside = false;
    for (std::size_t i = 0; i < ori.size();) {
        std::size_t n = Engine::Utf8::CharBytes(ori, i);
        std::string_view c = ori.substr(i, n);
        // The opening mark switches the run on before the pair is added, so it is followed by one
        // too. The closing mark switches it off first and is copied alone.
        if (c == open)
            inside = true;
        else
            inside = inside && c != close;
        result += c;
        // Adding close + open after a character ends its pair and starts the next. "[bc]" grows as
        // "[][", "[][b][", "[][b][c][" and ends as "[][b][c][]", hence the empty pairs at both
        // ends.
        if (inside) result += close + open;
        i += n;
    }
    return result;
}

}  // namespace Utility
