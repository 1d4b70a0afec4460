/*
 * Formats UTF-16 text into buffers of fixed size, and play times into strings. The data-driven
 * formatter scans its format once, takes typed arguments in order and sends its output through a
 * writer that keeps room for the terminator and remembers whether anything was cut. It writes
 * integers and texts itself, but hands a float conversion to the printf wrapper, which narrows the
 * format, calls the C library and widens the result. That wrapper trusts its format to match its
 * arguments, so only conversions already checked may reach it from data.
 */
#include "engine/core/QORFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace QOR {
namespace {
// Widths and precisions read from a format saturate here; %f refuses larger ones, which the C
// formatter would reject or spend megabytes on.
constexpr uint32_t kNumberLimit = 1000000;
constexpr uint32_t kFloatFieldLimit = 999;
constexpr size_t kFloatConversionLimit = 31;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The limit is tested before each digit is added, so the value stays at or below 9999999 and
// cannot overflow; further digits are skipped but still consumed.
uint32_t ReadNumber(const char16_t*& p) {
    uint32_t value = 0;
    for (; IsDigit(*p); ++p)
        if (value < kNumberLimit) value = value * 10 + (*p - u'0');
    return value;
}

// Bounded output over the caller's buffer. The room must be at least 1, because one character is
// set aside for the terminator. Full and cut differ: a text that exactly fills the buffer is full,
// and it becomes cut only when something more had to be written.
class Writer {
public:
    Writer(char16_t* destination, size_t room) : destination_(destination), limit_(room - 1) {}

    bool Full() const { return written_ == limit_; }
    bool Cut() const { return cut_; }
    size_t Written() const { return written_; }
    char16_t* Cursor() const { return destination_ + written_; }
    size_t RoomLeft() const { return limit_ - written_ + 1; }

    bool Put(char16_t c) {
        if (Full()) {
            cut_ = true;
            return false;
        }
        destination_[written_++] = c;
        return true;
    }
    bool Repeat(char16_t c, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            if (!Put(c)) return false;
        return true;
    }
    // Accounts for characters that were written straight to the cursor instead of through Put; the
    // count must not include the terminator.
    void Advance(size_t count, bool cut) {
        written_ += count;
        cut_ = cut_ || cut;
    }
    void MarkCut() { cut_ = true; }
    void Terminate() { destination_[written_] = 0; }
    void Clear() { written_ = 0; }

private:
    char16_t* destination_;
    size_t limit_;
    size_t written_ = 0;
    bool cut_ = false;
};

bool ArgumentKind(char16_t letter, FormatArg::Kind& kind) {
    switch (letter) {
        case u'd': case u'i': kind = FormatArg::Kind::Int; return true;
        case u'f': kind = FormatArg::Kind::Double; return true;
        case u's': kind = FormatArg::Kind::Text; return true;
        default: return false;
    }
}

void WriteInteger(Writer& out, int32_t value, bool zeroPad, uint32_t width) {
    char16_t digits[10];
    // Negating in unsigned arithmetic also covers the smallest value: -2147483648 gives
    // 2147483648, whose ten digits just fill the array.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    uint32_t count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const uint32_t length = count + (value < 0 ? 1 : 0);
    const uint32_t padding = width > length ? width - length : 0;
    // Zeros go between the sign and the digits ("-0042"), spaces before the sign.
    if (!zeroPad && !out.Repeat(u' ', padding)) return;
    if (value < 0 && !out.Put(u'-')) return;
    if (zeroPad && !out.Repeat(u'0', padding)) return;
    while (count > 0)
        if (!out.Put(digits[--count])) return;
}

void WriteText(Writer& out, const FormatArg& text, uint32_t width) {
    // The width only pads on the left and never shortens: width 5 turns "abc" into two spaces and
    // "abc", while a longer text is written whole.
    if (width > text.textLength && !out.Repeat(u' ', static_cast<uint32_t>(width - text.textLength))) return;
    for (size_t i = 0; i < text.textLength; ++i)
        if (!out.Put(text.text[i])) return;
}

// The conversion, from its percent sign to the letter, is copied out because the format continues
// after it and the wrapper needs a terminated text. The caller has limited its length to 31.
void WriteFloat(Writer& out, const char16_t* start, size_t length, double value) {
    char16_t text[kFloatConversionLimit + 1];
    std::char_traits<char16_t>::copy(text, start, length);
    text[length] = 0;
    char16_t* cursor = out.Cursor();
    const int32_t result = SWPrintf(cursor, out.RoomLeft(), text, value);
    // A cut result is only -1, so the length is measured from what reached the buffer, which the
    // wrapper leaves terminated.
    out.Advance(std::char_traits<char16_t>::length(cursor), result < 0);
}
}  // namespace

int32_t VFormatWide(char16_t* destination, size_t room, const char16_t* format, std::span<const FormatArg> arguments) {
    if (room == 0 || !destination || !format) return 0;
    Writer out(destination, room);
    size_t next = 0;
    const char16_t* p = format;
    while (*p && !out.Cut()) {
        // With room 4, "abc" ends the loop uncut and returns 3, while "abcd" stops here and
        // returns -1. Remaining format counts as cut even if it would have written nothing.
        if (out.Full()) {
            out.MarkCut();  // format characters remain
            break;
        }
        if (*p != u'%') {
            out.Put(*p++);
            continue;
        }
        if (p[1] == u'%') {
            out.Put(u'%');
            p += 2;
            continue;
        }
        const char16_t* start = p++;
        // Zero is the only flag recognised. In "%-5d" the minus is taken as the conversion letter,
        // so "-5d" is written and no argument is used.
        const bool zeroPad = *p == u'0';
        if (zeroPad) ++p;
        const uint32_t width = ReadNumber(p);
        uint32_t precision = 0;
        // The precision matters only for floats; integers and texts read past it.
        if (*p == u'.') precision = ReadNumber(++p);
        if (*p == u'l') ++p;
        const char16_t letter = *p;
        // A format that ends inside a conversion drops the unfinished part: "50%" gives "50" and
        // returns 2.
        if (!letter) break;
        ++p;

        FormatArg::Kind wanted;
        if (!ArgumentKind(letter, wanted)) {
            out.Put(letter);
            continue;
        }
        // The slot is taken even when its kind is wrong, so later conversions keep their places.
        const FormatArg* argument = next < arguments.size() ? &arguments[next++] : nullptr;
        // Given "%d %s" and a single text, %d uses up the text and writes "d", then %s finds
        // nothing left and writes "s".
        if (!argument || argument->kind != wanted) {
            out.Put(letter);
            continue;
        }
        switch (wanted) {
            case FormatArg::Kind::Int:
                WriteInteger(out, argument->intValue, zeroPad, width);
                break;
            case FormatArg::Kind::Double:
                if (static_cast<size_t>(p - start) > kFloatConversionLimit || width > kFloatFieldLimit ||
                    precision > kFloatFieldLimit)
                    out.Put(letter);
                else
                    WriteFloat(out, start, static_cast<size_t>(p - start), argument->doubleValue);
                break;
            case FormatArg::Kind::Text:
                // A null text discards what was already written, leaving an empty result. A
                // default-made view has a null pointer and ends here too.
                if (!argument->text) {
                    out.Clear();
                    out.Terminate();
                    return 0;
                }
                WriteText(out, *argument, width);
                break;
        }
    }
    out.Terminate();
    return out.Cut() ? -1 : static_cast<int32_t>(out.Written());
}

int32_t SWPrintf(char16_t* destination, size_t room, const char16_t* format, ...) {
    if (room == 0 || !destination) return -1;
    // Set before the remaining checks, so a refused format or a failed conversion leaves an empty,
    // terminated text.
    destination[0] = 0;
    if (!format) return -1;
    char narrow[256];
    size_t length = 0;
    for (; format[length]; ++length) {
        if (format[length] >= 0x80 || length + 1 == sizeof narrow) return -1;
        narrow[length] = static_cast<char>(format[length]);
    }
    narrow[length] = 0;

    char local[512];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first pass uses up its argument list, so a second pass needs its own copy, which has to
    // be ended on every way out.
    va_copy(again, args);
    const int needed = std::vsnprintf(local, sizeof local, narrow, args);
    va_end(args);
    if (needed < 0) {
        va_end(again);
        return -1;
    }
    // The local buffer holds the first 511 characters; only a longer text that also fits the
    // room needs a second pass.
    std::vector<char> large;
    const char* text = local;
    if (static_cast<size_t>(needed) >= sizeof local && room > sizeof local) {
        large.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(large.data(), large.size(), narrow, again);
        text = large.data();
    }
    va_end(again);

    const size_t count = std::min(static_cast<size_t>(needed), room - 1);
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended into 0xFF80
    // and above.
    for (size_t i = 0; i < count; ++i) destination[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    destination[count] = 0;
    return static_cast<size_t>(needed) < room ? needed : -1;
}

// For 3725.9 the whole part is 3725: 1 hour and a rest of 125, which reads "01:02:05". NaN fails
// the comparison with 0 and so counts as 0.
std::u16string FormatTime(float seconds) {
    const double time = seconds > 0 ? static_cast<double>(seconds) : 0.0;
    // Beyond about 68 years the 32-bit counts would overflow; such times read as that limit.
    const auto whole = static_cast<int32_t>(std::min(std::trunc(time), 2147483647.0));
    const int32_t rest = whole % 3600;
    const int32_t hours = whole / 3600;
    char text[32];
    if (hours == 0)
        std::snprintf(text, sizeof text, "%0*i:%0*i", 2, rest / 60, 2, rest % 60);
    else
        std::snprintf(text, sizeof text, "%0*i:%0*i:%0*i", 2, hours, 2, rest / 60, 2, rest % 60);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}
}  // namespace QOR
