#pragma once
#include <cstdint>
#include <string_view>

// The kind word of "effect_start": "line" 0, "random" 1, "cell" 2; any other word 1.
int32_t gcParseEffectKind(std::string_view word);
