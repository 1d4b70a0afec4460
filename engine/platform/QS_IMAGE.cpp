/*
 * Turns encoded pictures, from memory or from a file, into RGBA bytes and writes them back as PNG
 * through stb_image. Both ways of loading hand their result to Take, so a decoder failure leaves
 * the same empty image whichever was used. The remaining methods only read, and rely on the layout
 * that leaves: four bytes per pixel, no padding between rows.
 */
#include "engine/platform/QS_IMAGE.h"

#include <limits>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {
bool Take(QS_IMAGE& image, stbi_uc* pixels, int width, int height) {
    if (pixels == nullptr) {
        image = QS_IMAGE{};
        return false;
    }
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return true;
}
}  // namespace

bool QS_IMAGE::Decode(const void* data, size_t size) {
    // The decoder takes the length as an int, so a larger size would not survive the cast below.
    if (data == nullptr || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        *this = QS_IMAGE{};
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes the buffer width * height * 4 bytes for any source format, which
    // is what Take copies; channels only receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size),
                                            &width, &height, &channels, 4);
    return Take(*this, pixels, width, height);
}

bool QS_IMAGE::Load(const std::string& fileName) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(fileName.c_str(), &width, &height, &channels, 4);
    return Take(*this, pixels, width, height);
}

bool QS_IMAGE::WritePng(const std::string& fileName) const {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        return false;
    }
    return stbi_write_png(fileName.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

uint32_t QS_IMAGE::PixelARGB(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    // The bytes 10, 20, 30, FF (hex, in R, G, B, A order) give 0xFF102030.
    return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
           static_cast<uint32_t>(p[1]) << 8 | p[2];
}

bool QS_IMAGE::IsWhite() const {
    if (rgba.empty()) return false;
    // The AND of three bytes is 0xFF only when each of them is.
    for (size_t i = 0; i < rgba.size(); i += 4)
        if ((rgba[i] & rgba[i + 1] & rgba[i + 2]) != 0xFF) return false;
    return true;
}

std::vector<uint8_t> QS_IMAGE::Alphas() const {
    std::vector<uint8_t> alphas(rgba.size() / 4);
    for (size_t i = 0; i < alphas.size(); ++i) alphas[i] = rgba[i * 4 + 3];
    return alphas;
}
