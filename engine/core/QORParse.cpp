/*
 * Reads numbers and small tuples from text without consulting the locale. Integers in both bases
 * go through ScanInteger, which gathers a sign and a magnitude that its callers then clamp or
 * wrap. Floating-point text goes through ParseDouble, which measures the number by hand and leaves
 * the conversion to std::from_chars. The scalar Parse functions return false and leave the output
 * alone when no number is found; the To functions start from zero, so unreadable text gives 0.
 * Tuples are cut into pieces first and each piece is read by a To function.
 */
#include "engine/core/QORParse.h"

#include <array>
#include <cfloat>
#include <charconv>

#include "engine/core/QORString.h"

namespace QOR {
namespace {
constexpr uint64_t kUInt32Max = 0xFFFFFFFFu;

// Compared with fixed characters, because std::isspace follows the process locale and is undefined
// for a negative char.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Returns text.size() when nothing but white space is left, so callers test the index before they
// read a character.
size_t SkipSpace(std::string_view text, size_t at) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    return at;
}

struct ScannedInteger {
    // Kept apart from the magnitude so that "0" can be told from a text without digits.
    bool found = false;
    bool negative = false;
    uint64_t magnitude = 0;  // saturates just above the 32-bit range
};

// The prefix a 32-bit strtol/strtoul would read: white space, a sign, (base 16) an optional 0x,
// digits.
ScannedInteger ScanInteger(std::string_view text, int base) {
    ScannedInteger scanned;
    size_t at = SkipSpace(text, 0);
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) scanned.negative = text[at++] == '-';
    // The prefix is skipped only when a hexadecimal digit follows it. In "0xg" the scan reads the
    // single 0 and stops at the x, which still counts as a number found.
    if (base == 16 && at + 2 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
        HexDigit(text[at + 2]) >= 0)
        at += 2;
    for (; at < text.size(); ++at) {
        const int digit = base == 16 ? HexDigit(text[at]) : (IsDigit(text[at]) ? text[at] - '0' : -1);
        if (digit < 0) break;
        scanned.found = true;
        // Growth stops once the value has left the 32-bit range, so the 64-bit product cannot
        // overflow; the remaining digits are merely passed over. "5000000000000" stays at
        // 5000000000, which is enough for the callers to see that it is too large.
        if (scanned.magnitude <= kUInt32Max) scanned.magnitude = scanned.magnitude * base + digit;
    }
    return scanned;
}

uint32_t AsUnsigned(const ScannedInteger& scanned) {
    // Tested before the sign, so "-5000000000" also gives 0xFFFFFFFF instead of wrapping.
    if (scanned.magnitude > kUInt32Max) return static_cast<uint32_t>(kUInt32Max);
    const auto value = static_cast<uint32_t>(scanned.magnitude);
    return scanned.negative ? 0u - value : value;
}

// The decimal exponent of the leading significant digit of a mantissa written with digits, an
// optional point and digits, plus the written exponent; saturating. Only its sign is used, to
// tell overflow from underflow once the conversion has reported a value out of range.
int64_t Magnitude(std::string_view mantissa, int64_t exponent) {
    int64_t position = 0;
    bool beforePoint = true;
    for (char c : mantissa) {
        if (c == '.') {
            beforePoint = false;
        } else if (c != '0') {
            break;
        } else if (!beforePoint) {
            // Zeros between the point and the first other digit move the position down: "0.0012"
            // gives -2, and with an exponent of -320 the sum is -322, an underflow.
            --position;
        }
    }
    // Without a point before the first nonzero digit, the length of the mantissa serves as the
    // position: "1.5e400" gives 3 + 400, above zero and so an overflow.
    if (beforePoint) position = static_cast<int64_t>(mantissa.size());
    return position + exponent;
}
}  // namespace

bool ParseInt(int32_t& out, std::string_view text) {
    const ScannedInteger scanned = ScanInteger(text, 10);
    if (!scanned.found) return false;
    // The limits are compared before the cast, since the magnitude 2147483648 does not fit an
    // int32_t and could not be negated there.
    if (scanned.negative)
        out = scanned.magnitude >= 2147483648u ? INT32_MIN : -static_cast<int32_t>(scanned.magnitude);
    else
        out = scanned.magnitude > 2147483647u ? INT32_MAX : static_cast<int32_t>(scanned.magnitude);
    return true;
}

bool ParseUInt(uint32_t& out, std::string_view text) {
    const ScannedInteger scanned = ScanInteger(text, 10);
    if (!scanned.found) return false;
    out = AsUnsigned(scanned);
    return true;
}

bool ParseDouble(double& out, std::string_view text) {
    size_t at = SkipSpace(text, 0);
    bool negative = false;
    // The sign is taken off here because std::from_chars accepts no plus sign.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    const size_t begin = at;
    size_t digits = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) ++digits;
    if (at < text.size() && text[at] == '.')
        for (++at; at < text.size() && IsDigit(text[at]); ++at) ++digits;
    // One digit on either side of the point is enough, so "5." and ".5" pass, while ".", "-" and
    // "inf" are refused before the conversion is reached.
    if (digits == 0) return false;
    const std::string_view mantissa = text.substr(begin, at - begin);

    // An exponent counts only when digits follow the letter (and its sign).
    int64_t exponent = 0;
    // Stays in front of the letter unless exponent digits follow, so "2e+" is read as 2.
    size_t end = at;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        size_t e = at + 1;
        bool negativeExponent = false;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) negativeExponent = text[e++] == '-';
        if (e < text.size() && IsDigit(text[e])) {
            // The exponent stops growing at six digits, far outside the range of a double, yet all
            // its digits are consumed so that end lies behind them.
            for (; e < text.size() && IsDigit(text[e]); ++e)
                if (exponent < 100000) exponent = exponent * 10 + (text[e] - '0');
            if (negativeExponent) exponent = -exponent;
            end = e;
        }
    }

    double value = 0;
    const char* first = text.data() + begin;
    const auto result = std::from_chars(first, text.data() + end, value, std::chars_format::general);
    // std::from_chars leaves value untouched when the result is out of range, so the replacement
    // is chosen here: "1e400" sums to 401 and gives DBL_MAX, "1e-400" sums to -399 and gives 0.
    if (result.ec == std::errc::result_out_of_range)
        value = Magnitude(mantissa, exponent) > 0 ? DBL_MAX : 0.0;
    out = negative ? -value : value;
    return true;
}

bool ParseFloat(float& out, std::string_view text) {
    double value = 0;
    if (!ParseDouble(value, text)) return false;
    // Clamped before the cast, because converting a double outside the range of float is
    // undefined. "1e39" becomes FLT_MAX.
    if (value > FLT_MAX) value = FLT_MAX;
    if (value < -FLT_MAX) value = -FLT_MAX;
    out = static_cast<float>(value);
    return true;
}

int32_t ToInt(std::string_view text) {
    int32_t value = 0;
    // The return value can be ignored: on failure value keeps the 0 it started with.
    ParseInt(value, text);
    return value;
}

float ToFloat(std::string_view text) {
    float value = 0;
    ParseFloat(value, text);
    return value;
}

bool ToBool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    // Only the integer part counts, so "0.5" is false, and so is a word such as "yes".
    return ToInt(text) != 0;
}

uint32_t HexStringToInt(std::string_view text) {
    const ScannedInteger scanned = ScanInteger(text, 16);
    return scanned.found ? AsUnsigned(scanned) : 0;
}

void ParseIntPair(IntPair& pair, std::string_view text) {
    std::array<std::string_view, 2> pieces;
    // The count covers pieces beyond the array too, so "1 2 3" passes and the 3 is ignored.
    if (SplitViews(text, ' ', pieces.data(), pieces.size()) < 2) return;
    pair.x = ToInt(pieces[0]);
    pair.y = ToInt(pieces[1]);
}

void ParseVector3(Vector3& point, std::string_view text) {
    std::array<std::string_view, 3> pieces;
    // Empty pieces count as well: "1", two spaces and "2" make three pieces and give (1, 0, 2).
    if (SplitViews(text, ' ', pieces.data(), pieces.size()) < 3) return;
    point.x = ToFloat(pieces[0]);
    point.y = ToFloat(pieces[1]);
    point.z = ToFloat(pieces[2]);
}

std::vector<IntPair> ParseIntPairList(std::string_view text) {
    std::vector<std::string> pieces;
    SplitString(true, text, pieces, '|');
    // Sized in advance so that a piece that cannot be split keeps its place as (0, 0): "1 2||3 4"
    // gives three pairs, the middle one zero.
    std::vector<IntPair> pairs(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) ParseIntPair(pairs[i], pieces[i]);
    return pairs;
}

int32_t ParseHotSpot(std::string_view name) {
    // The index in this array is the returned code, so the order must not change.
    static constexpr std::array<std::string_view, 9> kNames = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                                                               "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<int32_t>(i);
    return 4;
}

int32_t ParsePlatform(std::string_view text) {
    if (text.empty()) return 0;
    switch (text[0]) {
        case 'O': case 'o': return 1;
        case 'I': case 'i': return 2;
        case 'A': case 'a': return 3;
        default: return 0;
    }
}
}  // namespace QOR
