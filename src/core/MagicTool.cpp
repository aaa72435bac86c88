// MagicTool: errors, strings and numbers, lists.

#include "core/MagicTool.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace Utility {

// ---- Errors -----------------------------------------------------------------------

ArgumentError::ArgumentError(const std::string& message, std::string paramName)
    : std::invalid_argument(message), paramName_(std::move(paramName)) {}

// The parameter name moves up into ArgumentError and only the offending value is kept here. It
// arrives already as text, so one class serves numbers and enumeration values alike.
ArgumentOutOfRangeError::ArgumentOutOfRangeError(std::string paramName, std::string actualValue,
                                                 const std::string& message)
    : ArgumentError(message, std::move(paramName)), actualValue_(std::move(actualValue)) {}

// The base class is initialised before key_, so the message is built from `key` while it is still
// whole; only then is the string moved into the member.
DuplicateKeyError::DuplicateKeyError(std::string key)
    : ArgumentError("an item with the same key has already been added: \"" + key + "\"", "key"),
      key_(std::move(key)) {}

MissingObjectError::MissingObjectError(std::string name)
    : std::runtime_error("no scene object at \"" + name + "\""), name_(std::move(name)) {}

// The message quotes the text, so an empty or blank input stays visible in the log: an empty one
// reads as "" followed by the reason.
FormatError::FormatError(std::string text, const std::string& reason)
    : std::runtime_error("\"" + text + "\" " + reason), text_(std::move(text)) {}

// "theEnumName" is the parameter of StringToEnum, which throws this; the name that was looked up
// is kept apart for Name().
EnumParseError::EnumParseError(std::string name, std::string_view enumName)
    : ArgumentError("\"" + name + "\" is no value of " + std::string(enumName), "theEnumName"),
      name_(std::move(name)) {}

// ---- Strings and numbers ----------------------------------------------------------------

std::string MagicTool::CleanAndChooseLinePart(std::string_view wholeLine, int partIndex,
                                              char32_t splitChar) {
    // The line is cut before any character is removed, so a tab still works as the separator. The
    // separator is encoded to UTF-8 first, which lets a character of several bytes split the line
    // too.
    std::vector<std::string> parts =
        Engine::Utf8::Split(wholeLine, Engine::Utf8::Encode(splitChar));
    // The check has to come before parts[partIndex] is touched. Valid indexes run from 0 to
    // parts.size() - 1; a line of three fields accepts 0, 1 and 2.
    if (partIndex < 0 || static_cast<std::size_t>(partIndex) >= parts.size())
        throw ArgumentOutOfRangeError("partIndex", std::to_string(partIndex),
                                      "the line has " + std::to_string(parts.size()) + " fields");
    std::string part = std::move(parts[partIndex]);
    // Removal covers the whole field, not only its ends: "a\tb\r" becomes "ab". A '\r' left by a
    // Windows line ending would otherwise make the last field differ from the same word elsewhere.
    std::erase(part, '\r');
    std::erase(part, '\n');
    std::erase(part, '\t');
    return part;
}

std::optional<std::int32_t> MagicTool::TryParseInt32(std::string_view text) {
    bool negative = false;
    // Only one sign is taken off. A second one, as in "+-5", meets the digit test in the loop and
    // gives none.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Without this test an empty text or a lone sign would skip the loop and come out as a valid
    // 0.
    if (text.empty()) return std::nullopt;
    // Accumulate the magnitude in 64 bits: ten digits of a 32-bit value never overflow it,
    // and the loop stops as soon as the magnitude leaves the 32-bit range.
    const std::int64_t limit =
        negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                 : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // The limit depends on the sign, as the negative range reaches one further: "-2147483648"
        // is accepted, "2147483648" gives none.
        if (magnitude > limit) return std::nullopt;
    }
    // The sign is applied in 64 bits and the result narrowed afterwards, because the magnitude
    // 2147483648 does not fit a positive 32-bit integer.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// TryParseInt32 decides what is valid; the rest runs only after it has refused the text, and
// merely finds out which reason to report.
std::int32_t MagicTool::ParseInt32(std::string_view text) {
    if (auto value = TryParseInt32(text)) return *value;
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    // The empty test is needed because all_of is true for an empty range, which would report "-"
    // as out of range. "99999999999" is digits only and so out of range, "12a" is not an integer.
    bool digitsOnly = !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; });
    throw FormatError(std::string(text), digitsOnly ? "is outside the 32-bit integer range"
                                                    : "is not a decimal integer");
}

std::int32_t MagicTool::IntWith0(std::string_view ori) {
    for (;;) {
        // Logging comes before the test, so a text without leading zeros is logged once, and the
        // final form is logged as well.
        Engine::Log::Write(ori);
        // A sign stops the loop at once: "-05" is passed on whole, and ParseInt32 reads it as -5.
        if (ori.empty() || ori.front() != '0') break;
        ori.remove_prefix(1);
    }
    // Only zeros (or nothing) were given: the number they stand for is 0.
    if (ori.empty()) return 0;
    return ParseInt32(ori);
}

std::string MagicTool::Add0ToInt(std::int32_t num, int digitNum) {
    std::string text = std::to_string(num);
    // This also guards the subtraction below: a zero or negative digitNum returns here, so the
    // unsigned count of zeros cannot wrap round to a huge number.
    if (static_cast<int>(text.size()) >= digitNum) return text;
    // Zeros belong between the sign and the digits, or the text is no number any more.
    std::size_t digitsAt = num < 0 ? 1 : 0;
    // The sign counts towards the width. For -5 and 3 the text "-5" has two characters, so one
    // zero goes in at index 1 and gives "-05".
    text.insert(digitsAt, static_cast<std::size_t>(digitNum) - text.size(), '0');
    return text;
}

std::string MagicTool::ShowCurrentTime() {
    Engine::LocalDateTime now = Engine::LocalTime::Now();
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    return text;
}

// Both texts are parsed before adding, so a bad one throws FormatError and no sum is made.
// "2147483647" and "1" give "-2147483648".
std::string MagicTool::NotNumAdd(std::string_view one, std::string_view two) {
    auto a = static_cast<std::uint32_t>(ParseInt32(one));
    auto b = static_cast<std::uint32_t>(ParseInt32(two));
    // Unsigned addition wraps by definition; the cast back is two's complement (C++20).
    return std::to_string(static_cast<std::int32_t>(a + b));
}

int MagicTool::Roll(int min, int max) {
    return Engine::Random::Range(min, max);
}

// ---- Lists --------------------------------------------------------------------------------

bool MagicTool::CompareLists(std::vector<std::string>& listA, std::vector<std::string>& listB,
                             ListType theListType) {
    switch (theListType) {
        case ListType::AContainB:
            // Each element of listB is looked up separately, so repeats are not counted: {x}
            // contains {x, x}. An empty listB is contained in every list. Neither list is
            // reordered here.
            return std::all_of(listB.begin(), listB.end(), [&](const std::string& b) {
                return std::find(listA.begin(), listA.end(), b) != listA.end();
            });
        case ListType::NoOrder:
            // Lists of different length return before the sort and keep their order; only lists of
            // equal length are rearranged for the caller.
            if (listA.size() != listB.size()) return false;
            std::sort(listA.begin(), listA.end());
            std::sort(listB.begin(), listB.end());
            return listA == listB;
        case ListType::Order:
            return listA == listB;
    }
    // Each named type returns inside the switch, so this is reached only by a number cast to
    // ListType that matches none of them.
    throw ArgumentOutOfRangeError("theListType", std::to_string(static_cast<int>(theListType)),
                                  "种类设置错误");
}

}  // namespace Utility
