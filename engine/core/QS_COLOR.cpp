/*
 * Fills a colour from four decimal numbers or from one hexadecimal word, alpha first in both.
 */
#include "engine/core/QS_COLOR.h"

#include <array>

#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"

void QS_COLOR::Parse(std::string_view text) {
    std::array<std::string_view, 4> pieces;
    if (QOR::SplitViews(text, ' ', pieces.data(), pieces.size()) < 4) return;
    // The cast wraps instead of clamping: 256 becomes 0 and -1 becomes 255.
    a = static_cast<uint8_t>(QOR::ToInt(pieces[0]));
    r = static_cast<uint8_t>(QOR::ToInt(pieces[1]));
    g = static_cast<uint8_t>(QOR::ToInt(pieces[2]));
    b = static_cast<uint8_t>(QOR::ToInt(pieces[3]));
}

void QS_COLOR::ParseHex(std::string_view text) {
    const uint32_t argb = QOR::HexStringToInt(text);
    // "80FF4020" gives alpha 0x80, while the six digits "FF4020" leave alpha at 0.
    a = static_cast<uint8_t>(argb >> 24);
    r = static_cast<uint8_t>(argb >> 16);
    g = static_cast<uint8_t>(argb >> 8);
    b = static_cast<uint8_t>(argb);
}
