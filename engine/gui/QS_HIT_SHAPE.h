#pragma once
#include <cstdint>

struct QS_TRANSFORM3;

// The hit-test shape of a widget: a circle of a radius or a rectangle of a width and height,
// framed by a transform it borrows (the widget's own or one of its parts').
struct QS_HIT_SHAPE {
    static constexpr int32_t kNone = 0;
    static constexpr int32_t kCircle = 1;
    static constexpr int32_t kRectangle = 2;

    int32_t type = kNone;
    float radius = 0.0f;  // the width, for a rectangle
    float height = 0.0f;
    QS_TRANSFORM3* transform = nullptr;
};

namespace QOR {
// Whether the screen point lies inside the shape. The circle's radius is not scaled; the
// rectangle turns with its transform and is placed by its anchor (centred by hot spot 4).
bool HitTestShape(const QS_HIT_SHAPE& shape, float x, float y);
}  // namespace QOR
