#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Splitting texts, numbers to text (8-bit and UTF-16) and UTF-8 <-> UTF-16 conversion.
namespace QOR {
// Pieces between the occurrences of the delimiter. Empty pieces at the start and between two
// delimiters are kept; a delimiter at the very end adds no empty piece; an empty text gives none.
// Without dropDelimiter a piece keeps the delimiter's first character at its end.
void SplitString(bool dropDelimiter, std::string_view text, std::vector<std::string>& result, char delimiter);
// As SplitString, appending to the list without emptying it first.
void SplitInto(bool dropDelimiter, std::string_view text, char delimiter, std::vector<std::string>& result);
// As SplitString with a delimiter text. An empty delimiter never matches.
void SplitByString(bool dropDelimiter, std::string_view text, std::vector<std::string>& result,
                   std::string_view delimiter);
// The pieces SplitString would give with the delimiter dropped, as views into the text, without
// allocating: fills at most capacity views and returns how many pieces there are in all.
size_t SplitViews(std::string_view text, char delimiter, std::string_view* pieces, size_t capacity);

void ReplaceBackslashes(std::string& text);

std::string IntToString(int32_t value);
std::string UIntToString(uint32_t value);
std::string BoolToString(bool value);
// Six significant digits in the general form of printf's %g, in the C locale.
std::string FloatToString(float value);
std::string DoubleToString(double value);
std::u16string IntToWString(int32_t value);
std::u16string UIntToWString(uint32_t value);

// Malformed UTF-8 and unpaired surrogates become U+FFFD. The overloads with an output string
// reuse its storage.
std::u16string Utf8ToUtf16(std::string_view text);
void Utf8ToUtf16(std::string_view text, std::u16string& out);
std::string Utf16ToUtf8(std::u16string_view text);
void Utf16ToUtf8(std::u16string_view text, std::string& out);
}  // namespace QOR
