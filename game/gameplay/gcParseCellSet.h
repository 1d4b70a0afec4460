#pragma once
#include <cstdint>
#include <string_view>

// The cell set word of "effect_start": "all" 0, "filled" 1, "filled_and_opened" 2, "selected" 3,
// "cell" 4 (a list of cells follows); any other word 0. 0 to 3 are the process's lists.
int32_t gcParseCellSet(std::string_view word);
