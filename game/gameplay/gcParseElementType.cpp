/*
 * Decides by one exact comparison, so "Cross" or an empty word gives the square.
 */
#include "game/gameplay/gcParseElementType.h"

GEElement::Type gcParseElementType(std::string_view word) {
    return word == "cross" ? GEElement::kCross : GEElement::kSquare;
}
