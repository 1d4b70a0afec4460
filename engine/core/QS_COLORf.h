#pragma once
#include <cstdint>

// A colour as four floats in 0..1.
struct QS_COLORf {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    // The A8R8G8B8 word; each channel is clamped to 0..1 (NaN counts as 0) and rounded.
    uint32_t ToARGB() const;
};
