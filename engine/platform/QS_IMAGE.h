#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Decoded pixels, 4 bytes R, G, B, A each, rows from the top.
struct QS_IMAGE {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;

    // Reads any format the image decoder knows; false (and an empty image) on failure.
    bool Decode(const void* data, size_t size);
    bool Load(const std::string& fileName);
    bool WritePng(const std::string& fileName) const;
    // The pixel at (x, y) as an A8R8G8B8 word; 0 outside the image.
    uint32_t PixelARGB(int32_t x, int32_t y) const;
    // Whether there are pixels and every one is white, whatever its alpha: then the alpha alone
    // tells the picture.
    bool IsWhite() const;
    // The alpha of each pixel, rows from the top.
    std::vector<uint8_t> Alphas() const;
};
