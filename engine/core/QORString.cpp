/*
 * Splits text, prints numbers and converts between UTF-8 and UTF-16. The splitters share one
 * template, Split, which hands each piece as a view to a callback that copies it into a list or
 * stores the view. Number text comes from std::to_chars, and the wide variants widen its ASCII
 * characters. The converters work through one code point at a time and put U+FFFD in place of
 * malformed input, so bad text does not stop them.
 */
#include "engine/core/QORString.h"

#include <charconv>

namespace QOR {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

template <typename Emit>
void Split(bool dropDelimiter, std::string_view text, std::string_view delimiter, Emit emit) {
    // Ends as soon as the text is used up: "a||b|" gives "a", an empty piece and "b", and nothing
    // for the delimiter at the end.
    while (!text.empty()) {
        // Searching for an empty delimiter would match at 0 and remove nothing, so the loop would
        // not end; it is treated as not found.
        const size_t at = delimiter.empty() ? std::string_view::npos : text.find(delimiter);
        if (at == std::string_view::npos) {
            emit(text);
            return;
        }
        emit(text.substr(0, dropDelimiter ? at : at + 1));
        text.remove_prefix(at + delimiter.size());
    }
}

template <typename Number>
std::string NumberText(Number value) {
    // The longest 32-bit value, "-2147483648", takes 11 characters, so the conversion cannot run
    // out of room. No terminator is written, hence the length from result.ptr.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// One byte becomes one UTF-16 unit, which is right for ASCII alone; other text has to go through
// Utf8ToUtf16.
std::u16string Widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[at]; advances at. Overlong forms, surrogates, values above
// U+10FFFF and cut sequences give the replacement character and skip one byte.
char32_t DecodeUtf8(std::string_view text, size_t& at) {
    // Read as unsigned, because a plain char may be negative from 0x80 up and would spoil the
    // comparisons below.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        // A continuation byte without a lead ends here too, so the rest of a rejected sequence
        // gives further replacement characters, one for each byte.
        ++at;
        return kReplacement;
    }
    // Checked before the continuation bytes are read, which keeps the loop below inside the text.
    if (at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            // Only the lead is skipped, so a good character behind it survives: C3 41 gives U+FFFD
            // and then "A".
            ++at;
            return kReplacement;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // The minimum is the smallest code point that needs this length. C0 80 decodes to 0, below
    // 0x80, and ED A0 80 to the surrogate D800; both are rejected.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += length;
    return c;
}
}  // namespace

void SplitString(bool dropDelimiter, std::string_view text, std::vector<std::string>& result, char delimiter) {
    // The text must not be a view of a string held in result, since clearing the list destroys it
    // before the split.
    result.clear();
    SplitInto(dropDelimiter, text, delimiter, result);
}

void SplitInto(bool dropDelimiter, std::string_view text, char delimiter, std::vector<std::string>& result) {
    Split(dropDelimiter, text, std::string_view(&delimiter, 1),
          [&](std::string_view piece) { result.emplace_back(piece); });
}

void SplitByString(bool dropDelimiter, std::string_view text, std::vector<std::string>& result,
                   std::string_view delimiter) {
    result.clear();
    Split(dropDelimiter, text, delimiter, [&](std::string_view piece) { result.emplace_back(piece); });
}

size_t SplitViews(std::string_view text, char delimiter, std::string_view* pieces, size_t capacity) {
    size_t count = 0;
    Split(true, text, std::string_view(&delimiter, 1), [&](std::string_view piece) {
        // Counting goes on when the array is full, so callers can compare the total with what they
        // need. The views are valid only as long as the characters behind text.
        if (count < capacity) pieces[count] = piece;
        ++count;
    });
    return count;
}

void ReplaceBackslashes(std::string& text) {
    for (char& c : text)
        if (c == '\\') c = '/';
}

std::string IntToString(int32_t value) { return NumberText(value); }
std::string UIntToString(uint32_t value) { return NumberText(value); }
std::string BoolToString(bool value) { return value ? "1" : "0"; }

std::string FloatToString(float value) {
    return DoubleToString(static_cast<double>(value));
}

std::string DoubleToString(double value) {
    // to_chars with a precision formats as printf does, but never looks at the locale.
    char buffer[32];
    // 1234567 is printed as "1.23457e+06". The longest results, such as "-2.22507e-308", fit the
    // buffer easily.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::u16string IntToWString(int32_t value) { return Widen(IntToString(value)); }
std::u16string UIntToWString(uint32_t value) { return Widen(UIntToString(value)); }

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    Utf8ToUtf16(text, out);
    return out;
}

void Utf8ToUtf16(std::string_view text, std::u16string& out) {
    out.clear();
    for (size_t at = 0; at < text.size();) {
        const char32_t c = DecodeUtf8(text, at);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // A surrogate pair carries 20 bits, ten in each half: U+1F600 leaves 0xF600 and
            // becomes D83D DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    Utf16ToUtf8(text, out);
    return out;
}

void Utf16ToUtf8(std::u16string_view text, std::string& out) {
    out.clear();
    for (size_t at = 0; at < text.size(); ++at) {
        const char32_t unit = text[at];
        // A high surrogate is joined only with a low one directly behind it; at the end of the
        // text or before another unit it falls to the next branch.
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
            text[at + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[at + 1] - 0xDC00));
            // Steps over the low half, which has been used already.
            ++at;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
}
}  // namespace QOR
