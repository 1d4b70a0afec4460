#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A printf-like subset for UTF-16 texts. Format texts come from data (the string table), so the
// arguments travel typed: a conversion whose argument is missing or of another kind never reads
// it, and writes its conversion letter instead.
namespace QOR {
struct FormatArg {
    enum class Kind : uint8_t { Int, Double, Text };

    // Integers of up to 32 bits format as signed 32-bit values (an unsigned one keeps its bits).
    template <std::integral T>
        requires(sizeof(T) <= 4)
    constexpr FormatArg(T value) : kind(Kind::Int), intValue(static_cast<int32_t>(value)) {}
    template <std::floating_point T>
    constexpr FormatArg(T value) : kind(Kind::Double), doubleValue(static_cast<double>(value)) {}
    // A null text ends formatting with the result 0.
    FormatArg(const char16_t* text)
        : kind(Kind::Text), text(text), textLength(text ? std::char_traits<char16_t>::length(text) : 0) {}
    FormatArg(std::u16string_view text) : kind(Kind::Text), text(text.data()), textLength(text.size()) {}
    FormatArg(const std::u16string& text) : kind(Kind::Text), text(text.data()), textLength(text.size()) {}

    Kind kind;
    int32_t intValue = 0;
    double doubleValue = 0;
    const char16_t* text = nullptr;
    size_t textLength = 0;
};

// Formats into destination, whose room counts UTF-16 characters including the terminating 0.
// Conversions: %d %i (int, "0" flag and width), %f (double, flags, width and precision as printf),
// %s (text, padded with spaces to the width), %% (a percent sign); an optional "l" is ignored and
// any other letter is written as itself. Each of %d, %i, %f and %s takes the next argument.
// Returns the characters written, -1 when the text had to be cut, 0 with no room or no format.
int32_t VFormatWide(char16_t* destination, size_t room, const char16_t* format, std::span<const FormatArg> arguments);

template <typename... Args>
int32_t FormatWide(char16_t* destination, size_t room, const char16_t* format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> packed{FormatArg(args)...};
    return VFormatWide(destination, room, format, std::span<const FormatArg>(packed));
}

// printf over the C library's narrow formatter, widened to UTF-16: the format (ASCII, at most 255
// characters) is the program's own, never a text from data, and its arguments follow the narrow
// printf rules. Writes at most room characters including the terminator; returns the characters
// written, or -1 when the text was cut (the destination then holds what fit) or cannot be made.
int32_t SWPrintf(char16_t* destination, size_t room, const char16_t* format, ...);

// Play time: "mm:ss" below an hour, else "hh:mm:ss" (hours take as many digits as they need).
// Negative or NaN times count as 0.
std::u16string FormatTime(float seconds);
}  // namespace QOR
