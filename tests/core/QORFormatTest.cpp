/*
 * Runs the wide-character formatters on tables of formats and arguments and compares the returned
 * count, the text and the memory behind it. Format gives VFormatWide a marker-filled buffer and
 * packs what it sees into a Formatted, which ExpectCases compares with a Case. Tests that need a
 * buffer of their own call VFormatWide, FormatWide or SWPrintf directly. A count leaves out the
 * terminator, and -1 reports text that was cut, so a short room is seen in both the result and the
 * text.
 */
#include "engine/core/QORFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/core/QORString.h"

namespace {
// Fills the buffer with a marker first so that writes past the terminator show up.
constexpr char16_t kMarker = u'#';

struct Formatted {
    int32_t result;
    std::u16string text;
    bool untouchedTail;
};

// The room must not exceed the 600 units of the buffer, or the formatter could write past the
// array while the tail check looks at nothing. The text is read up to its terminator, and with
// room 0 no terminator is expected in the marker fill, so the text then stays empty.
Formatted Format(size_t room, const char16_t* format, std::vector<QOR::FormatArg> args) {
    std::array<char16_t, 600> buffer;
    buffer.fill(kMarker);
    const int32_t result = QOR::VFormatWide(buffer.data(), room, format, args);
    Formatted out{result, {}, true};
    if (room > 0) out.text = buffer.data();
    // The check starts at the room itself, because the terminator may take the last unit inside
    // it, at room - 1.
    for (size_t i = room; i < buffer.size(); ++i) out.untouchedTail &= buffer[i] == kMarker;
    return out;
}

// The room counts the terminator: 12345 in room 4 gives "123" and -1, while room 6 holds all five
// digits and gives 5.
struct Case {
    size_t room;
    const char16_t* format;
    std::vector<QOR::FormatArg> args;
    int32_t result;
    const char16_t* text;
};

// Each case formatted into its room: the result, the text, and nothing written past the room.
void ExpectCases(std::span<const Case> cases) {
    for (const Case& c : cases) {
        const Formatted out = Format(c.room, c.format, c.args);
        // The format is turned into UTF-8 so that a failed check can print which case it was.
        const std::string format = QOR::Utf16ToUtf8(c.format);
        EXPECT_EQ(out.result, c.result) << format;
        EXPECT_EQ(out.text, c.text) << format;
        EXPECT_TRUE(out.untouchedTail) << format;
    }
}

TEST(QORFormat, VFormatWideFollowsItsRules) {
    // A width counts the sign, and zero padding goes between sign and digits: -42 in "%05d" gives
    // "-0042". For a text the zero flag still pads with spaces. %d reads an unsigned argument by
    // its 32 bits, so 4294967295 shows as -1. 1.25 is exact in binary and lies halfway, so "%.1f"
    // rounds it to the even digit, 1.2.
    const Case cases[] = {
        {4, u"%d", {12345}, -1, u"123"},
        {6, u"%d", {12345}, 5, u"12345"},
        {4, u"abc", {}, 3, u"abc"},
        {4, u"abcd", {}, -1, u"abc"},
        {4, u"abc%s", {u""}, -1, u"abc"},  // room used up with format left
        {200, u"%05d", {42}, 5, u"00042"},
        {200, u"%5d", {42}, 5, u"   42"},
        {200, u"%05d", {-42}, 5, u"-0042"},
        {200, u"%5d", {-42}, 5, u"  -42"},
        {200, u"%1d", {-42}, 3, u"-42"},
        {200, u"%i|%ld", {-2147483647 - 1, 7}, 13, u"-2147483648|7"},
        {200, u"%d", {4294967295u}, 2, u"-1"},
        {200, u"%3s", {u"ab"}, 3, u" ab"},
        {200, u"%03s", {u"ab"}, 3, u" ab"},
        {200, u"%1s", {u"abc"}, 3, u"abc"},
        {200, u"%x", {}, 1, u"x"},
        {200, u"%u", {5}, 1, u"u"},
        {200, u"100%%", {}, 4, u"100%"},
        {200, u"%%d", {5}, 2, u"%d"},
        {200, u"%.2f", {3.14159}, 4, u"3.14"},
        {200, u"%f", {2.5f}, 8, u"2.500000"},
        {200, u"%08.3f", {-1.5}, 8, u"-001.500"},
        {200, u"%lf", {0.25}, 8, u"0.250000"},
        {6, u"%f", {2.5}, -1, u"2.500"},
        {200, u"%5.1f|%s|%d", {1.25, u"x", 3}, 9, u"  1.2|x|3"},
        {200, u"coins: %d of %d", {3, 10}, 14, u"coins: 3 of 10"},
        {200, u"", {}, 0, u""},
        {1, u"abc", {}, -1, u""},
        {200, u"end%", {}, 3, u"end"},
        {200, u"end%05", {}, 3, u"end"},
        {200, u"\u041c\u0438\u0440 %s", {u"\u043c\u0438\u0440"}, 7, u"\u041c\u0438\u0440 \u043c\u0438\u0440"},
    };
    ExpectCases(cases);
}

TEST(QORFormat, MismatchedOrMissingArgumentsWriteTheLetterAndReadNothing) {
    // A conversion that can't use its argument loses its width as well: "%5s|%05d" without
    // arguments gives "s|d", with no padding.
    const Case cases[] = {
        {200, u"%s", {42}, 1, u"s"},                   // an int where a text is wanted
        {200, u"%d", {u"text"}, 1, u"d"},
        {200, u"%f", {7}, 1, u"f"},
        {200, u"%d", {1.5}, 1, u"d"},
        {200, u"%d %d %d", {1}, 5, u"1 d d"},          // missing arguments
        {200, u"%s and %d", {5, 6}, 7, u"s and 6"},    // a wrong kind still takes its slot
        {200, u"%s", {}, 1, u"s"},
        {200, u"%5s|%05d", {}, 3, u"s|d"},
    };
    ExpectCases(cases);
}

TEST(QORFormat, NoRoomOrNoFormatWritesNothing) {
    std::array<char16_t, 4> buffer;
    buffer.fill(kMarker);
    EXPECT_EQ(QOR::VFormatWide(buffer.data(), 0, u"abc", {}), 0);
    // The marker in the first unit shows that not even a terminator is written, so a caller can't
    // read the buffer as an empty text afterwards.
    EXPECT_EQ(buffer[0], kMarker);
    EXPECT_EQ(QOR::VFormatWide(buffer.data(), 4, nullptr, {}), 0);
    EXPECT_EQ(buffer[0], kMarker);
}

TEST(QORFormat, NullTextEndsFormattingWithResultZero) {
    // A bare nullptr has a type of its own, so a typed pointer is needed to pass a null text.
    const char16_t* none = nullptr;
    std::array<char16_t, 32> buffer;
    buffer.fill(kMarker);
    EXPECT_EQ(QOR::FormatWide(buffer.data(), buffer.size(), u"before %s after %d", none, 5), 0);
    // The words before %s are given up too: the buffer ends as an empty text, not as "before ".
    EXPECT_EQ(buffer[0], 0);
}

TEST(QORFormat, HugeWidthsAndPrecisionsAreCutNotOverrun) {
    // Padding stops at the room; absurd %f fields are refused rather than handed to the C library.
    EXPECT_EQ(Format(10, u"%999999999999d", {1}).result, -1);
    // Nine spaces fill room 10 up to its terminator, so the digit after the padding is never
    // reached.
    EXPECT_EQ(Format(10, u"%999999999999d", {1}).text, u"         ");
    EXPECT_EQ(Format(200, u"%99999999999999999999.2f", {1.0}).text, u"f");
    EXPECT_EQ(Format(200, u"%.5000f", {1.0}).text, u"f");
    // The specification has 34 characters: "%0", thirty zeros and "1f". Its value is just a width
    // of 1, so it is the length that gets it refused.
    const std::u16string longSpec = u"%0" + std::u16string(30, u'0') + u"1f";  // longer than 31
    EXPECT_EQ(Format(200, longSpec.c_str(), {1.0}).text, u"f");
    const Formatted wide = Format(600, u"%590.1f", {2.0});
    EXPECT_EQ(wide.result, 590);
    // The number takes the last three of the 590 units, so index 585 starts with two spaces of
    // padding.
    EXPECT_EQ(wide.text.substr(585), u"  2.0");
    // 1e308 has 309 digits before the point and needs 316 characters with its six decimals, so
    // room 100 keeps the first 99.
    EXPECT_EQ(Format(100, u"%f", {1e308}).result, -1);
    EXPECT_EQ(Format(100, u"%f", {1e308}).text.size(), 99u);
    EXPECT_EQ(Format(20, u"%f", {static_cast<double>(NAN)}).text, u"nan");
    EXPECT_EQ(Format(20, u"%f", {-static_cast<double>(INFINITY)}).text, u"-inf");
}

TEST(QORFormat, FormatWidePacksTypedArguments) {
    char16_t buffer[64];
    const std::u16string name = u"Anna";
    EXPECT_EQ(QOR::FormatWide(buffer, 64, u"%s: %d (%.1f)", name, 12u, 0.5f), 14);
    EXPECT_EQ(std::u16string(buffer), u"Anna: 12 (0.5)");
    EXPECT_EQ(QOR::FormatWide(buffer, 64, u"%s%s", u"a", std::u16string_view(u"bc")), 3);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    // Without an argument %d falls back to its letter, as in the direct calls of VFormatWide.
    EXPECT_EQ(QOR::FormatWide(buffer, 64, u"%d"), 1);
    EXPECT_EQ(std::u16string(buffer), u"d");
}

TEST(QORFormat, SWPrintfWidensTheNarrowFormatter) {
    char16_t buffer[16];
    EXPECT_EQ(QOR::SWPrintf(buffer, 16, u"%.3f|%d", 1.0, 7), 7);
    EXPECT_EQ(std::u16string(buffer), u"1.000|7");
    EXPECT_EQ(QOR::SWPrintf(buffer, 4, u"%d", 12345), -1);
    EXPECT_EQ(std::u16string(buffer), u"123");
    // A refused format returns -1 like a cut text, but leaves the buffer empty instead of holding
    // a beginning.
    EXPECT_EQ(QOR::SWPrintf(buffer, 16, u"\u00e9%d", 1), -1);  // non-ASCII format
    EXPECT_EQ(buffer[0], 0);
    // Room 0 gives -1 here, whereas VFormatWide returns 0 for it.
    EXPECT_EQ(QOR::SWPrintf(buffer, 0, u"%d", 1), -1);
    std::vector<char16_t> large(2000, kMarker);
    EXPECT_EQ(QOR::SWPrintf(large.data(), large.size(), u"%1500d", 5), 1500);
    EXPECT_EQ(large[1499], u'5');
    // The 1500 characters end at index 1499, so the terminator belongs at 1500 and the marker
    // after it must survive.
    EXPECT_EQ(large[1500], 0);
    EXPECT_EQ(large[1501], kMarker);
}

TEST(QORFormat, FormatTime) {
    struct TimeCase {
        float seconds;
        const char16_t* text;
    };
    // Fractions are dropped, not rounded: 59.99 stays at 00:59. The hours appear from 3600 seconds
    // on and may grow past two digits. Negative and NaN times show as zero, and huge ones stop at
    // 2147483647 seconds: 596523 * 3600 + 14 * 60 + 7.
    const TimeCase cases[] = {
        {59.99f, u"00:59"},      {75.9f, u"01:15"},       {0.0f, u"00:00"},        {3599.9f, u"59:59"},
        {3600.0f, u"01:00:00"},  {3725.0f, u"01:02:05"},  {360000.0f, u"100:00:00"},
        {-5.0f, u"00:00"},       {NAN, u"00:00"},         {1e30f, u"596523:14:07"},
    };
    for (const TimeCase& c : cases) EXPECT_EQ(QOR::FormatTime(c.seconds), c.text) << c.seconds;
}
}  // namespace
