#pragma once
#include <cstdint>
#include <string_view>

// One A8R8G8B8 word as its bytes in memory order (little-endian): blue, green, red, alpha.
struct QS_COLOR {
    uint8_t b = 0;
    uint8_t g = 0;
    uint8_t r = 0;
    uint8_t a = 0;

    // "A R G B": four decimal integers separated by single spaces, each keeping its low 8 bits.
    // With fewer than four pieces the colour is left unchanged.
    void Parse(std::string_view text);
    // "AARRGGBB" read as one unsigned hexadecimal number (optional 0x); 0 when there is none.
    void ParseHex(std::string_view text);
    // The A8R8G8B8 word.
    uint32_t GetARGB() const {
        return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    }
};
