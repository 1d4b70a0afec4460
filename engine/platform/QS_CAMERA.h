#pragma once
#include <cstdint>

#include "engine/core/QS_MATRIX.h"

// The renderer's fixed camera: it looks along +z at the middle of a screen of the given size from
// the distance at which the screen fills a vertical field of view of 45 degrees.
struct QS_CAMERA {
    QS_MATRIX view;
    float eye[3];
    float forward[3];
    float up[3];
    float right[3];

    QS_CAMERA(int32_t width, int32_t height);
    void Setup(int32_t width, int32_t height);
    // Re-orthonormalises the vectors and rebuilds the left-handed look-at view.
    void UpdateView();
};
