/*
 * Decides whether a screen point hits a widget's circle or rectangle, using the world transform
 * computed afresh on each call. Points exactly on an edge are outside.
 */
#include "engine/gui/QS_HIT_SHAPE.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/QS_TRANSFORM3.h"

namespace QOR {
bool HitTestShape(const QS_HIT_SHAPE& shape, float x, float y) {
    if ((shape.type != QS_HIT_SHAPE::kCircle && shape.type != QS_HIT_SHAPE::kRectangle) || !shape.transform) {
        return false;
    }
    QS_TRANSFORM3 world;
    shape.transform->GetWorld(world);
    const float cx = world.position.x;
    const float cy = world.position.y;

    if (shape.type == QS_HIT_SHAPE::kCircle) {
        const float r = shape.radius;
        // A cheap box test spares most distant points the distance calculation.
        if (x > cx + r || x < cx - r || y > cy + r || y < cy - r) return false;
        return r > std::hypot(x - cx, y - cy);
    }

    const float w = shape.radius * world.scale.x;
    const float h = shape.height * world.scale.y;
    const float g = 0.5f * std::max(w, h);
    if (!(cx - g < x && x < cx + g && cy - g < y && y < cy + g)) return false;
    // The point is turned back by the shape's angle, so the final test can treat the rectangle as
    // upright.
    const float a = -world.rotation.z;
    if (a != 0.0f) {
        const float dx = x - cx;
        const float dy = y - cy;
        x = cx + dx * std::cos(a) - dy * std::sin(a);
        y = cy + dy * std::cos(a) + dx * std::sin(a);
    }
    // With scale 1, width 100, anchor 50 and centre 200, x = 160 gives u = 90, inside; x = 150
    // gives 100, outside.
    const float u = (cx - x + world.anchor.x) * world.scale.x;
    const float v = (cy - y + world.anchor.y) * world.scale.y;
    return 0.0f < u && u < w && 0.0f < v && v < h;
}
}  // namespace QOR
