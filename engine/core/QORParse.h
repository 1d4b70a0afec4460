#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// Numbers and values from text. A leading number is read (after white space) and the rest is
// ignored; the C locale's rules apply whatever the process locale is. Where no number can be
// read the output keeps the value the caller put there.
namespace QOR {
struct IntPair {
    int32_t x = 0;
    int32_t y = 0;
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

// Decimal, clamped to the 32-bit range as a 32-bit strtol does ("3000000000" gives 2147483647).
bool ParseInt(int32_t& out, std::string_view text);
// Decimal as a 32-bit strtoul: a minus sign wraps ("-1" gives 4294967295), a magnitude above
// 0xFFFFFFFF gives 0xFFFFFFFF.
bool ParseUInt(uint32_t& out, std::string_view text);
// Decimal only (no hexadecimal, "inf" or "nan"). Beyond the float range the result saturates at
// the largest finite float; below it, it becomes zero: a parsed value is always finite.
bool ParseFloat(float& out, std::string_view text);
// The same in double precision: beyond its range the result saturates at the largest finite double.
bool ParseDouble(double& out, std::string_view text);

int32_t ToInt(std::string_view text);
float ToFloat(std::string_view text);
// "true" and "false" exactly; any other text is a number, true when not 0.
bool ToBool(std::string_view text);
// Hexadecimal as a 32-bit strtoul with base 16 (optional 0x); 0 when the text holds none.
uint32_t HexStringToInt(std::string_view text);

// The parsers below split at single spaces, so two spaces in a row give an empty piece (0).
// With fewer pieces than they need, they leave the value unchanged.
void ParseIntPair(IntPair& pair, std::string_view text);
void ParseVector3(Vector3& point, std::string_view text);
// Pieces separated by "|", each read by ParseIntPair from (0, 0).
std::vector<IntPair> ParseIntPairList(std::string_view text);

// "HS_UL" 0 ... "HS_DR" 8, rows from the upper left; any other name gives 4 (centre).
int32_t ParseHotSpot(std::string_view name);
// By the first character: O 1, I 2, A 3 (either case); anything else 0.
int32_t ParsePlatform(std::string_view text);
}  // namespace QOR
