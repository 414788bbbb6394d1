/*
 * Checks the plain text and number helpers with tables of inputs and expected results, mostly at
 * their edges: empty text, missing matches, broken UTF-8 and numbers outside int.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Core/Utilities.h"

TEST(Split, KeepsEmptyPiecesAndThePieceAfterTheLastSeparator)
{
    // There is one piece more than there are separators: "1|2||3" has three bars and gives four
    // pieces, and an empty text gives one empty piece.
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a::b", "::", {"a", "b"}},
        {"a::", "::", {"a", ""}},
        {"::", "::", {"", ""}},
        {"", "::", {""}},
        {"a:b", "::", {"a:b"}},
        {"1|2||3", "|", {"1", "2", "", "3"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> pieces;
        split(c.text, c.separator, pieces);
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

TEST(Split, AppendsToWhatTheListAlreadyHolds)
{
    std::vector<std::string> pieces{"kept"};
    split("x,y", ",", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"kept", "x", "y"}));
}

TEST(StrLength, CountsCharactersByTheirLeadByte)
{
    // The lead byte tells how many bytes to skip. In the cut-off row E9 announces three bytes but
    // two are left; it counts as one character and the count must stop at the end of the text.
    struct Case {
        const char* name;
        std::string text;
        int length;
    } cases[] = {
        {"ascii", "ab", 2},
        {"two Chinese characters", "魔族", 2},
        {"mixed", "a魔b", 3},
        {"two-byte characters", "éü", 2},
        {"four-byte character", "a\xF0\x9F\x83\x8F", 2},
        {"cut-off lead byte at the end", std::string("a\xE9\xAD", 3), 2},
        {"empty", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(strLength(c.text), c.length) << c.name;
}

TEST(RangeOfString, AnswersThePositionOrMinusOne)
{
    EXPECT_EQ(rangeOfString("devil0012", "00"), 5);
    EXPECT_EQ(rangeOfString("devil0012", "x"), -1);
    // An empty search text is found at the start.
    EXPECT_EQ(rangeOfString("abc", ""), 0);
}

TEST(ToIntSafely, TruncatesTowardZeroAndKeepsOutOfRangeValuesDefined)
{
    // Converting NaN or a double outside the range of int is undefined in C++, so NaN becomes 0
    // and values that are too large stop at the nearest int limit.
    struct Case {
        double value;
        int result;
    } cases[] = {
        {2.9, 2}, {-2.9, -2}, {std::nan(""), 0}, {1e300, std::numeric_limits<int>::max()},
        {-1e300, std::numeric_limits<int>::min()}, {HUGE_VAL, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(toIntSafely(c.value), c.result) << c.value;
}
