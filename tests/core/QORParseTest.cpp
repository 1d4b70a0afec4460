/*
 * Checks how text becomes numbers, flags, enumeration values and small vectors, and how
 * floating-point values become integers. The tests of the number parsers preset the target to a
 * value that a failed parse must leave alone, then compare both the return value and the target.
 * Those parsers take the longest leading number, ignore what follows it and clamp what is too
 * large. The pair and vector parsers first split at single spaces and read the pieces as numbers,
 * so an empty piece counts as a piece.
 */
#include "engine/core/QORParse.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "engine/core/QORNumber.h"

namespace {
// The value is what the target holds after the call, so failing cases expect the preset 77.
struct IntCase {
    const char* text;
    bool ok;
    int32_t value;
};

TEST(QORParse, ParseIntReadsTheLeadingDecimalAndClampsTo32Bits) {
    // Reading stops at the first character that can't continue a decimal integer: "0.5" and "0x1F"
    // both succeed with 0. ".5" fails because no digit comes before the point.
    const IntCase cases[] = {
        {"12", true, 12},           {"12abc", true, 12},          {"  -7x", true, -7},
        {"+5", true, 5},            {"0.5", true, 0},             {"3 4", true, 3},
        {"2147483647", true, INT32_MAX},                          {"2147483648", true, INT32_MAX},
        {"3000000000", true, INT32_MAX},                          {"-2147483648", true, INT32_MIN},
        {"-2147483649", true, INT32_MIN},                         {"99999999999999999999999", true, INT32_MAX},
        {"0x1F", true, 0},          {"\t\n 9", true, 9},
        {"", false, 77},            {"abc", false, 77},           {"-", false, 77},
        {".5", false, 77},          {"True", false, 77},          {" ", false, 77},
    };
    for (const IntCase& c : cases) {
        // The preset is renewed for each case, or a success would hide whether the next failure
        // wrote to the target.
        int32_t value = 77;
        EXPECT_EQ(QOR::ParseInt(value, c.text), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(QORParse, ParseUIntWrapsNegativesAndSaturatesAbove32Bits) {
    struct Case {
        const char* text;
        bool ok;
        uint32_t value;
    };
    // A negative number wraps if its magnitude fits 32 bits: "-3000000000" gives 4294967296 -
    // 3000000000 = 1294967296. "-4294967296" has a magnitude one too large, so it saturates to
    // 4294967295 instead of wrapping to 0.
    const Case cases[] = {
        {"12abc", true, 12u},           {"-1", true, 4294967295u},        {"-2", true, 4294967294u},
        {"4294967295", true, 4294967295u}, {"4294967296", true, 4294967295u}, {"-4294967296", true, 4294967295u},
        {"-3000000000", true, 1294967296u}, {"3000000000", true, 3000000000u},
        {"123456789012345678901234567890", true, 4294967295u}, {"x", false, 5u}, {"", false, 5u},
    };
    for (const Case& c : cases) {
        uint32_t value = 5;
        EXPECT_EQ(QOR::ParseUInt(value, c.text), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(QORParse, ParseFloatReadsDecimalOnlyAndStaysFinite) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // An exponent without digits is not part of the number, so "1e" and "1e+" read as 1. Overflow
    // gives the largest finite value with the sign kept, underflow gives 0, and both count as
    // success. The long row of zeros overflows without an exponent, so digits alone must clamp
    // too. The words for infinity and NaN are refused.
    const Case cases[] = {
        {"0.5", true, 0.5f},       {"12abc", true, 12.0f},    {"-1", true, -1.0f},   {"  +2.25e1x", true, 22.5f},
        {"1e", true, 1.0f},        {"1e+", true, 1.0f},       {"3.", true, 3.0f},    {".25", true, 0.25f},
        {"1e3", true, 1000.0f},    {"0x10", true, 0.0f},      {"3 4", true, 3.0f},
        {"1e39", true, FLT_MAX},   {"-1e39", true, -FLT_MAX}, {"1e999999999999", true, FLT_MAX},
        {"-1e400", true, -FLT_MAX}, {"1e-999999", true, 0.0f}, {"0.0000001e-400", true, 0.0f},
        {"1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000",
         true, FLT_MAX},
        {"inf", false, 9.0f},      {"nan", false, 9.0f},      {"-infinity", false, 9.0f}, {"", false, 9.0f},
        {".", false, 9.0f},        {"e5", false, 9.0f},       {"True", false, 9.0f},
    };
    for (const Case& c : cases) {
        float value = 9.0f;
        EXPECT_EQ(QOR::ParseFloat(value, c.text), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        // Infinity would also compare equal to a wrongly written expectation, so finiteness is
        // checked on its own.
        EXPECT_TRUE(std::isfinite(value)) << c.text;
    }
}

TEST(QORParse, ParseDoubleKeepsTheDigitsAFloatLoses) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Floats near 2147483648 are 256 apart, so 2147483653 would lose its last digits on the way
    // through one. 1e39 lies above FLT_MAX but must come through unchanged, so the limits here are
    // those of a double.
    const Case cases[] = {
        {"2147483653", true, 2147483653.0}, {"0.1", true, 0.1},       {"-1e3x", true, -1000.0},
        {"1e400", true, DBL_MAX},           {"-1e400", true, -DBL_MAX}, {"1e39", true, 1e39},
        {"inf", false, 9.0},                {"", false, 9.0},
    };
    for (const Case& c : cases) {
        double value = 9.0;
        EXPECT_EQ(QOR::ParseDouble(value, c.text), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(QORParse, ToBoolTakesExactWordsElseTheNumber) {
    struct Case {
        const char* text;
        bool value;
    };
    // The exact words "true" and "false" are matched first, and other text goes by its leading
    // integer: "0.9" reads as 0 and is false, "-1" is true. "True" is neither the word nor a
    // number, so it is false.
    const Case cases[] = {{"true", true},  {"false", false}, {"True", false}, {"FALSE", false}, {"2", true},
                          {"0", false},    {"1", true},      {"-1", true},    {"", false},      {"yes", false},
                          {"0.9", false},  {" 3", true}};
    for (const Case& c : cases) EXPECT_EQ(QOR::ToBool(c.text), c.value) << c.text;
}

TEST(QORParse, HexStringToIntReadsUnsigned32Bits) {
    struct Case {
        const char* text;
        uint32_t value;
    };
    // There is no failure result, so "zz" and an empty text can't be told from a real 0. Nine
    // digits saturate at 0xFFFFFFFF, "-1" wraps to the same value, and a prefix without digits
    // gives 0.
    const Case cases[] = {{"FF00FF00", 0xFF00FF00u}, {"0xff8000", 0xFF8000u}, {"0XABCDEF01", 0xABCDEF01u},
                          {"  1a", 0x1Au},           {"7fzz", 0x7Fu},         {"1FFFFFFFF", 0xFFFFFFFFu},
                          {"-1", 0xFFFFFFFFu},       {"0x", 0u},              {"0xg", 0u},
                          {"zz", 0u},                {"", 0u}};
    for (const Case& c : cases) EXPECT_EQ(QOR::HexStringToInt(c.text), c.value) << c.text;
}

TEST(QORParse, HotSpotNamesAreCaseSensitiveAndDefaultToTheCentre) {
    // The position in this array is the expected value, so the order of the names matters. HS_MID
    // stands at 4, the value that unknown names also get.
    const char* names[] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID", "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(QOR::ParseHotSpot(names[i]), i) << names[i];
    EXPECT_EQ(QOR::ParseHotSpot("foo"), 4);
    EXPECT_EQ(QOR::ParseHotSpot("hs_ul"), 4);
    EXPECT_EQ(QOR::ParseHotSpot(""), 4);
    // The whole text must match, so one trailing space is enough to fall back to the default.
    EXPECT_EQ(QOR::ParseHotSpot("HS_UL "), 4);
}

TEST(QORParse, PlatformIsChosenByTheFirstCharacter) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // The first letter counts in either case and the rest is ignored: "O" is enough for 1. A
    // leading space is itself the first character, so " osx" falls to 0.
    const Case cases[] = {{"and", 3}, {"ios", 2}, {"osx", 1}, {"win", 0}, {"", 0},
                          {"Android", 3}, {"IOS", 2}, {"O", 1}, {" osx", 0}};
    for (const Case& c : cases) EXPECT_EQ(QOR::ParsePlatform(c.text), c.value) << c.text;
}

TEST(QORParse, IntPairNeedsTwoPiecesSplitAtSingleSpaces) {
    QOR::IntPair pair{5, 6};
    QOR::ParseIntPair(pair, "7");
    // One piece is too few, so neither field changes, not even the one for which a number was
    // there.
    EXPECT_EQ(pair.x, 5);
    EXPECT_EQ(pair.y, 6);
    // The third piece is ignored.
    QOR::ParseIntPair(pair, "10 20 30");
    EXPECT_EQ(pair.x, 10);
    EXPECT_EQ(pair.y, 20);
    QOR::ParseIntPair(pair, "3  4");  // the empty middle piece reads as 0
    EXPECT_EQ(pair.x, 3);
    EXPECT_EQ(pair.y, 0);
    QOR::ParseIntPair(pair, "-1 3000000000");
    EXPECT_EQ(pair.x, -1);
    // The second piece goes beyond 32 bits and is clamped, as in ParseInt.
    EXPECT_EQ(pair.y, INT32_MAX);
}

TEST(QORParse, Vector3ReadsThreePieces) {
    QOR::Vector3 point{1, 2, 3};
    QOR::ParseVector3(point, "4 5");
    // Two pieces are too few, so x must still be 1 and not the 4 from the text.
    EXPECT_EQ(point.x, 1.0f);
    QOR::ParseVector3(point, "0.5 -2 1e2");
    EXPECT_EQ(point.x, 0.5f);
    EXPECT_EQ(point.y, -2.0f);
    EXPECT_EQ(point.z, 100.0f);
}

TEST(QORParse, IntPairListReadsEachPieceFromZero) {
    const auto pairs = QOR::ParseIntPairList("1 2|3 4|5");
    // The test has to stop here on a wrong size, because the checks below index the list.
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].x, 1);
    EXPECT_EQ(pairs[0].y, 2);
    EXPECT_EQ(pairs[1].x, 3);
    EXPECT_EQ(pairs[1].y, 4);
    // "5" has a single piece and can't fill a pair, but the entry stays in the list with the zeros
    // it started from. It must not inherit 3 and 4 from the pair before it.
    EXPECT_EQ(pairs[2].x, 0);
    EXPECT_EQ(pairs[2].y, 0);
    EXPECT_TRUE(QOR::ParseIntPairList("").empty());
    EXPECT_EQ(QOR::ParseIntPairList("|1 1|").size(), 2u);  // leading empty piece kept, trailing dropped
}

TEST(QORNumber, FloatConversionsGiveTheX86Results) {
    struct Case {
        double value;
        int32_t asInt;
        uint32_t asBits;
        int64_t asInt64;
    };
    // Fractions are cut towards zero, and a value outside the integer's range, or NaN, gives its
    // minimum. The bits are the low half of the 64-bit result: 4294967301 is 2^32 + 5 and gives 5,
    // -1.5 becomes -1 and gives 4294967295. 1e30 doesn't fit 64 bits, so the result is INT64_MIN,
    // whose low half is 0.
    const Case cases[] = {
        {2.75, 2, 2u, 2},
        {-1.5, -1, 4294967295u, -1},
        {-2.99, -2, 4294967294u, -2},
        {2147483647.0, INT32_MAX, 2147483647u, 2147483647},
        {2147483648.0, INT32_MIN, 2147483648u, 2147483648},
        {-2147483648.0, INT32_MIN, 2147483648u, -2147483648},
        {-2147483649.0, INT32_MIN, 2147483647u, -2147483649},
        {4294967296.0, INT32_MIN, 0u, 4294967296},
        {4294967301.0, INT32_MIN, 5u, 4294967301},
        {1e30, INT32_MIN, 0u, INT64_MIN},
        {-1e30, INT32_MIN, 0u, INT64_MIN},
        {9223372036854775808.0, INT32_MIN, 0u, INT64_MIN},
        {-9223372036854775808.0, INT32_MIN, 0u, INT64_MIN},
        {static_cast<double>(INFINITY), INT32_MIN, 0u, INT64_MIN},
        {static_cast<double>(NAN), INT32_MIN, 0u, INT64_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QOR::FloatToInt32(c.value), c.asInt) << c.value;
        EXPECT_EQ(QOR::FloatToUInt32Bits(c.value), c.asBits) << c.value;
        EXPECT_EQ(QOR::FloatToInt64(c.value), c.asInt64) << c.value;
    }
}
}  // namespace
