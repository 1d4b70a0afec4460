/*
 * Checks splitting, path clean-up, number formatting and the conversions between UTF-8 and UTF-16.
 * The splitters differ in what they do with the output: SplitString and SplitByString replace the
 * vector's content, SplitInto appends, and SplitViews fills a plain array and returns a count. The
 * conversions never fail on malformed input but put U+FFFD in its place, so their tests compare
 * complete texts.
 */
#include "engine/core/QORString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
using Pieces = std::vector<std::string>;

TEST(QORString, SplitStringKeepsInnerAndLeadingEmptyPieces) {
    struct Case {
        bool drop;
        const char* text;
        Pieces pieces;
    };
    // A delimiter ends a piece, so one at the end of the text adds no empty piece after it, while
    // one at the start leaves an empty piece before it. With drop off, the delimiter stays at the
    // end of its piece: "a,b" gives "a," and "b".
    const Case cases[] = {
        {true, ",a,,b,", {"", "a", "", "b"}},
        {false, ",a,,b,", {",", "a,", ",", "b,"}},
        {true, "", {}},
        {true, ",", {""}},
        {true, "abc", {"abc"}},
        {true, "a,b", {"a", "b"}},
        {false, "a,b", {"a,", "b"}},
        {true, ",,", {"", ""}},
    };
    for (const Case& c : cases) {
        // The old entry must be gone afterwards, which shows that the vector is cleared first.
        Pieces result{"left over"};
        QOR::SplitString(c.drop, c.text, result, ',');
        EXPECT_EQ(result, c.pieces) << c.text << " drop " << c.drop;
    }
}

TEST(QORString, SplitIntoAppends) {
    Pieces result{"kept"};
    QOR::SplitInto(true, "1 2", ' ', result);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(result, (Pieces{"kept", "1", "2"}));
}

TEST(QORString, SplitByStringUsesTheWholeDelimiter) {
    Pieces result;
    QOR::SplitByString(true, "gameplay::pause::::1", result, "::");
    EXPECT_EQ(result, (Pieces{"gameplay", "pause", "", "1"}));
    QOR::SplitByString(false, "a::b::", result, "::");
    // With drop off, a piece keeps one character of the two-character delimiter.
    EXPECT_EQ(result, (Pieces{"a:", "b:"}));
    QOR::SplitByString(true, "a:b", result, "::");
    EXPECT_EQ(result, (Pieces{"a:b"}));
    QOR::SplitByString(true, "abc", result, "");
    // An empty delimiter splits nothing and gives the text back as one piece.
    EXPECT_EQ(result, (Pieces{"abc"}));
}

TEST(QORString, SplitViewsCountsAllPiecesButFillsOnlyItsRoom) {
    std::string_view pieces[2];
    // The pieces are "1", "", "2" and "3". A count above the room tells the caller that pieces
    // were left out.
    EXPECT_EQ(QOR::SplitViews("1  2 3", ' ', pieces, 2), 4u);
    EXPECT_EQ(pieces[0], "1");
    EXPECT_EQ(pieces[1], "");
    EXPECT_EQ(QOR::SplitViews("", ' ', pieces, 2), 0u);
}

TEST(QORString, ReplaceBackslashesInPlace) {
    std::string path = "Resources\\levels\\\\pack1/a.xml";
    QOR::ReplaceBackslashes(path);
    EXPECT_EQ(path, "Resources/levels//pack1/a.xml");
}

TEST(QORString, NumbersToText) {
    // The minimum is written as a difference because 2147483648 by itself doesn't fit an int.
    EXPECT_EQ(QOR::IntToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(QOR::IntToString(42), "42");
    EXPECT_EQ(QOR::UIntToString(4294967295u), "4294967295");
    EXPECT_EQ(QOR::BoolToString(true), "1");
    EXPECT_EQ(QOR::BoolToString(false), "0");
    EXPECT_EQ(QOR::IntToWString(-17), u"-17");
    EXPECT_EQ(QOR::UIntToWString(3000000000u), u"3000000000");
}

TEST(QORString, FloatToStringIsPrintfG) {
    struct Case {
        float value;
        const char* text;
    };
    // Six significant digits are kept, so 1234567 becomes 1.23457e+06 while 123456 stays whole.
    // Small values switch to an exponent below 0.0001.
    const Case cases[] = {{0.5f, "0.5"},           {1.0f, "1"},         {1234567.0f, "1.23457e+06"},
                          {2.75f, "2.75"},         {-1.5f, "-1.5"},     {0.0f, "0"},
                          {123456.0f, "123456"},   {0.0001f, "0.0001"}, {0.00001f, "1e-05"},
                          {4294967296.0f, "4.29497e+09"},               {INFINITY, "inf"},
                          {-INFINITY, "-inf"},     {NAN, "nan"}};
    for (const Case& c : cases) EXPECT_EQ(QOR::FloatToString(c.value), c.text);
    EXPECT_EQ(QOR::DoubleToString(1795.25), "1795.25");
    EXPECT_EQ(QOR::DoubleToString(0.1), "0.1");
    // Doubles get the same six digits, so converting this value to text and back loses the 1800.
    EXPECT_EQ(QOR::DoubleToString(1700001800.0), "1.7e+09");
}

TEST(QORString, Utf8AndUtf16RoundTrip) {
    const std::string text = "Ошибка A \xE2\x82\xAC \xF0\x9F\x98\x80";  // Cyrillic, euro sign, an emoji
    const std::u16string wide = QOR::Utf8ToUtf16(text);
    // The emoji takes four bytes in UTF-8 and a surrogate pair in UTF-16, so it exercises both
    // long forms.
    EXPECT_EQ(wide, u"Ошибка A € \U0001F600");
    EXPECT_EQ(QOR::Utf16ToUtf8(wide), text);
}

TEST(QORString, MalformedTextBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string wide;
    };
    // Bytes that form no valid character are replaced one by one: the cut "\xE2\x82" gives two
    // replacements, and the x behind it survives. The first literal is split because b is a hex
    // digit and would otherwise join the escape.
    const Case cases[] = {
        {"a\xFF" "b", u"a\uFFFDb"},                 // not a lead byte
        {"\xC3", u"\uFFFD"},                        // cut sequence
        {"\xC0\xAF", u"\uFFFD\uFFFD"},              // overlong form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},    // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xE2\x82" "x", u"\uFFFD\uFFFDx"},         // continuation missing
    };
    for (const Case& c : cases) EXPECT_EQ(QOR::Utf8ToUtf16(c.utf8), c.wide);
    // The high surrogate is followed by a letter and the low one has no partner before it, so both
    // become U+FFFD, which is EF BF BD in UTF-8.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
    EXPECT_EQ(QOR::Utf16ToUtf8(lone), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

TEST(QORString, ConversionIntoAStringReusesIt) {
    std::u16string wide = u"previous text that is long";
    const auto* storage = wide.data();
    QOR::Utf8ToUtf16("short", wide);
    EXPECT_EQ(wide, u"short");
    // The same address shows that the shorter text was written into the existing storage.
    EXPECT_EQ(wide.data(), storage);
}
}  // namespace
