#pragma once
#include <string_view>

// Four floats: corners x0, y0, x1, y1 (or u0, v0, u1, v1 for a texture rectangle).
struct QS_RECTf {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;

    // "x0 y0 x1 y1" separated by single spaces; with fewer than four pieces the rectangle is left
    // unchanged.
    void Parse(std::string_view text);
};
