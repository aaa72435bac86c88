// The toolkit's string, number and list operations: field splitting, integer parsing,
// zero padding and stripping, the time text, wrapping addition, rolls and list comparison.

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "core/MagicTool.h"
#include "engine/Clock.h"
#include "engine/Log.h"

using Utility::MagicTool;
using ListType = Utility::MagicTool::ListType;

namespace {

// ---- CleanAndChooseLinePart ---------------------------------------------------------

struct FieldCase {
    std::string line;
    int index;
    // A char32_t holds a full character, so a separator such as U'，', which takes several bytes in
    // UTF-8, can be given and matched as one.
    char32_t separator;
    std::string expected;
};

// Fields count from 0, and a line has one more field than separators: "x|y|" has three, the last
// one empty. Tabs and line ends are removed from the chosen field, but spaces stay, as the last
// case shows.
TEST(MagicToolStrings, CleanAndChooseLinePartTakesCleanedField) {
    const std::vector<FieldCase> cases{
        {"a__b", 0, U'_', "a"},
        {"a__b", 1, U'_', ""},  // adjacent separators give an empty field
        {"a__b", 2, U'_', "b"},
        {"_", 0, U'_', ""},
        {"_", 1, U'_', ""},
        {"x|y|", 2, U'|', ""},
        {"\tkey\r\n_rest", 0, U'_', "key"},
        {">事件_显\t示\r_s02", 1, U'_', "显示"},  // tabs inside a field go too
        {"道具_更新_苹果\r", 2, U'_', "苹果"},
        {"a_b|c_d", 1, U'|', "c_d"},     // only the separator asked for cuts
        {"药，水，糖", 1, U'，', "水"},  // a Chinese separator is a whole character
        {"no separator", 0, U'_', "no separator"},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(MagicTool::CleanAndChooseLinePart(c.line, c.index, c.separator), c.expected)
            << "line \"" << c.line << "\" field " << c.index;
}

TEST(MagicToolStrings, CleanAndChooseLinePartRejectsMissingField) {
    // The valid indexes are 0 to 2, so these are the nearest wrong ones on either side. An empty
    // field is a valid result, which is why a missing one has to throw.
    for (int index : {3, -1}) {
        try {
            MagicTool::CleanAndChooseLinePart("a_b_c", index, U'_');
            ADD_FAILURE() << "field " << index << " of a three-field line was returned";
        } catch (const Utility::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "partIndex");
            EXPECT_EQ(e.ActualValue(), std::to_string(index));
        }
    }
}

// ---- integers -----------------------------------------------------------------------------

TEST(MagicToolStrings, ParseInt32AcceptsSignedDecimalsInRange) {
    // Both functions run over the same table, so they must accept the same texts. The smallest
    // value is included because its digits alone exceed INT_MAX; reading them into an int first
    // and negating afterwards would overflow.
    const std::vector<std::pair<std::string, int>> good{
        {"0", 0},
        {"42", 42},
        {"+5", 5},
        {"-5", -5},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-0", 0},
    };
    for (const auto& [text, value] : good) {
        EXPECT_EQ(MagicTool::TryParseInt32(text), value) << text;
        EXPECT_EQ(MagicTool::ParseInt32(text), value) << text;
    }
}

TEST(MagicToolStrings, ParseInt32RejectsEverythingElse) {
    // The whole text has to be a number: blanks at either end, a full-width digit and a
    // hexadecimal prefix are all refused. The two values just outside the range test the limits,
    // and the twenty-digit one does not fit 64 bits either.
    const std::vector<std::string> bad{
        "",   "+",    "-",          "+-5",         "--5",
        " 5", "5 ",   "1.5",        "abc",         "5a",
        "１", "0x10", "2147483648", "-2147483649", "99999999999999999999"};
    for (const std::string& text : bad) {
        EXPECT_FALSE(MagicTool::TryParseInt32(text).has_value()) << text;
        try {
            MagicTool::ParseInt32(text);
            ADD_FAILURE() << "\"" << text << "\" parsed";
        } catch (const Utility::FormatError& e) {
            EXPECT_EQ(e.Text(), text);
        }
    }
}

// The text is logged as given and again after each zero taken from the front, so "007" leaves
// three lines. Only leading zeros go: "70" stays whole, and "0-7" becomes "-7", which parses as
// negative.
TEST(MagicToolStrings, IntWith0LogsEachStepOfTheStripping) {
    struct Case {
        std::string ori;
        std::vector<std::string> logged;
        int value;
    };
    const std::vector<Case> cases{
        {"007", {"007", "07", "7"}, 7},
        {"7", {"7"}, 7},
        {"70", {"70"}, 70},
        {"0-7", {"0-7", "-7"}, -7},
        {"000", {"000", "00", "0", ""}, 0},  // nothing is left: the zeros meant 0
        {"", {""}, 0},
    };
    for (const Case& c : cases) {
        // A new capture for each case starts with no lines, so the comparison sees only this
        // call's log.
        Engine::LogCapture log;
        EXPECT_EQ(MagicTool::IntWith0(c.ori), c.value) << c.ori;
        EXPECT_EQ(log.lines, c.logged) << c.ori;
    }
}

TEST(MagicToolStrings, IntWith0RejectsTextThatIsNoNumber) {
    Engine::LogCapture log;
    EXPECT_THROW(MagicTool::IntWith0("0x1"), Utility::FormatError);
    // The zero of "0x1" is stripped like any other, and the parse then fails on "x1". The log
    // shows the steps up to the failure.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0x1", "x1"}));
    EXPECT_THROW(MagicTool::IntWith0("05 "), Utility::FormatError);
}

// The sign takes up one of the places: -5 with 3 gives "-05", while with 2 it is already wide
// enough. Longer numbers are never cut, and a count of zero or less adds nothing.
TEST(MagicToolStrings, Add0ToIntPadsToTheDigitCount) {
    struct Case {
        int num, digitNum;
        std::string expected;
    };
    const std::vector<Case> cases{
        {3, 2, "03"},
        {123, 2, "123"},
        {5, 3, "005"},
        {5, 0, "5"},
        {5, -2, "5"},
        {0, 2, "00"},
        {7, 1, "7"},
        {12, 2, "12"},
        {-5, 3, "-05"},
        {-5, 2, "-5"},
        {INT_MIN, 2, "-2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MagicTool::Add0ToInt(c.num, c.digitNum), c.expected)
            << c.num << ", " << c.digitNum;
}

// Going past either end comes out at the other. Overflow of a signed int is undefined in C++, so
// the wrapped sum cannot rely on plain int addition. A plus sign is accepted in the input but not
// written in the result.
TEST(MagicToolStrings, NotNumAddWrapsAt32Bits) {
    EXPECT_EQ(MagicTool::NotNumAdd("2", "3"), "5");
    EXPECT_EQ(MagicTool::NotNumAdd("-7", "+2"), "-5");
    EXPECT_EQ(MagicTool::NotNumAdd("2147483647", "1"), "-2147483648");
    EXPECT_EQ(MagicTool::NotNumAdd("-2147483648", "-1"), "2147483647");
    EXPECT_THROW(MagicTool::NotNumAdd("x", "1"), Utility::FormatError);
    EXPECT_THROW(MagicTool::NotNumAdd("1", ""), Utility::FormatError);
}

// ---- time and chance ------------------------------------------------------------------------

struct MagicToolClock : ::testing::Test {
    // The clock source is shared by the whole program. Resetting it here, which happens even after
    // a failed check, keeps a fixed time from reaching later tests.
    void TearDown() override { Engine::LocalTime::SetSource({}); }
};

TEST_F(MagicToolClock, ShowCurrentTimeReadsYearFirstWithPaddedParts) {
    Engine::LocalTime::SetSource([] { return Engine::LocalDateTime{2024, 3, 7, 9, 5, 2}; });
    EXPECT_EQ(MagicTool::ShowCurrentTime(), "2024/03/07 09:05:02");
    // A year below 1000 is filled up to four places, while the other parts get two.
    Engine::LocalTime::SetSource([] { return Engine::LocalDateTime{987, 12, 31, 23, 59, 59}; });
    EXPECT_EQ(MagicTool::ShowCurrentTime(), "0987/12/31 23:59:59");
}

TEST(MagicToolRoll, StaysWithinBothBoundsAndReachesThem) {
    // A fixed seed makes the run repeatable. With 2000 rolls over five values it is practically
    // certain that each turns up, so the set comparison proves that both bounds can be rolled.
    Engine::Random::Seed(1234);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int r = MagicTool::Roll(-2, 2);
        ASSERT_GE(r, -2);
        ASSERT_LE(r, 2);
        seen.insert(r);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(MagicTool::Roll(4, 4), 4);
    EXPECT_EQ(MagicTool::Roll(9, 1), 9);  // an empty range gives its lower end
}

// Each call seeds again, so equal lists mean that the rolls depend on the seed alone. The full int
// range is used on purpose: it has 2^32 values, a count that does not fit an int.
TEST(MagicToolRoll, SameSeedSameRolls) {
    auto rolls = [] {
        Engine::Random::Seed(77);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(MagicTool::Roll(INT_MIN, INT_MAX));
        return out;
    };
    EXPECT_EQ(rolls(), rolls());
}

// ---- CompareLists -------------------------------------------------------------------------

using List = std::vector<std::string>;

TEST(MagicToolLists, CompareListsByType) {
    struct Case {
        List a, b;
        ListType type;
        bool expected;
    };
    // Order compares position by position, and NoOrder wants the same elements equally often.
    // AContainB only asks that each element of b occurs in a, so {"a"} contains {"a", "a"}, and an
    // empty b is contained in any list.
    const std::vector<Case> cases{
        {{"a", "b"}, {"a", "b"}, ListType::Order, true},
        {{"a", "b"}, {"b", "a"}, ListType::Order, false},
        {{"a"}, {"a", "a"}, ListType::Order, false},
        {{}, {}, ListType::Order, true},
        {{"a", "b"}, {"b", "a"}, ListType::NoOrder, true},
        {{"b", "a", "a"}, {"a", "b", "b"}, ListType::NoOrder, false},  // multiplicity counts
        {{"a"}, {"a", "a"}, ListType::NoOrder, false},
        {{"a"}, {"a", "a"}, ListType::AContainB, true},  // multiplicity is ignored
        {{"a"}, {}, ListType::AContainB, true},
        {{"a", "c"}, {"c", "b"}, ListType::AContainB, false},
        {{}, {"a"}, ListType::AContainB, false},
        {{"退烧药", "糖"}, {"糖"}, ListType::AContainB, true},
    };
    // Each case is copied because CompareLists may sort the lists it is given, and the table is
    // const.
    for (Case c : cases)
        EXPECT_EQ(MagicTool::CompareLists(c.a, c.b, c.type), c.expected)
            << "type " << static_cast<int>(c.type)
            << ", first of a: " << (c.a.empty() ? "" : c.a[0]);
}

// Sorting the caller's own lists is a visible side effect of NoOrder. Pass copies where the
// original order is still needed.
TEST(MagicToolLists, NoOrderLeavesBothListsSorted) {
    List a{"b", "c", "a"}, b{"c", "a", "b"};
    EXPECT_TRUE(MagicTool::CompareLists(a, b, ListType::NoOrder));
    EXPECT_EQ(a, (List{"a", "b", "c"}));
    EXPECT_EQ(b, (List{"a", "b", "c"}));

    // Lists of different length are refused before anything is sorted.
    List shortList{"b", "a"}, longList{"c", "b", "a"};
    EXPECT_FALSE(MagicTool::CompareLists(shortList, longList, ListType::NoOrder));
    EXPECT_EQ(shortList, (List{"b", "a"}));
}

// The lists differ in length on purpose: if the lengths were compared first, the call could return
// false and the wrong type would go unnoticed.
TEST(MagicToolLists, InvalidTypeIsRefusedBeforeTheLengthsAreCompared) {
    List a{"a"}, b{"b", "c"};
    try {
        MagicTool::CompareLists(a, b, static_cast<ListType>(3));
        FAIL() << "an unknown list type compared";
    } catch (const Utility::ArgumentOutOfRangeError& e) {
        EXPECT_STREQ(e.what(), "种类设置错误");
        EXPECT_EQ(e.ParamName(), "theListType");
        EXPECT_EQ(e.ActualValue(), "3");
    }
    // It is an argument error for callers that catch the general kind.
    EXPECT_THROW(MagicTool::CompareLists(a, a, static_cast<ListType>(-1)), Utility::ArgumentError);
}

}  // namespace
