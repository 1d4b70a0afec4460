#pragma once
#include "engine/platform/QS_TEXTURE.h"

// A picture inside a texture: its size in pixels, its UV rectangle and whether it is stored
// turned by 90 degrees.
struct QS_TEXTURE_REGION {
    QS_TEXTURE* texture = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float left = 0.0f;
    float bottom = 1.0f;
    bool rotated = false;
};
