#pragma once
#include <string_view>

#include "game/gameplay/GEElement.h"

// "cross" exactly gives the cross tool; every other word, the square tool.
GEElement::Type gcParseElementType(std::string_view word);
