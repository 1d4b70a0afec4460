#pragma once
#include <string_view>

struct QS_VECTOR2 {
    float x = 0;
    float y = 0;

    // "x y": two decimal numbers separated by a single space; with fewer than two pieces the
    // vector is left unchanged.
    void Parse(std::string_view text);
};
