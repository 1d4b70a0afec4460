#pragma once
#include <cstdint>

// A texture of the renderer. `handle` is the device's name for it, 0 until the main thread has
// uploaded it; width and height are known from creation on.
struct QS_TEXTURE {
    uint32_t handle = 0;
    int32_t width = 0;
    int32_t height = 0;
};
