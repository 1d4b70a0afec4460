/*
 * Evaluates cubic Bezier points and measures directed angles between 2D vectors.
 */
#include "engine/graphics/QORGeometry.h"

#include <cmath>
#include <numbers>

namespace QOR {
Vector3& BezierCubic(Vector3& out, const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                     float t) {
    if (t == 0.0f) {
        out = p0;
        return out;
    }
    if (t == 1.0f) {
        out = p3;
        return out;
    }
    // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. Each output
    // component reads only its own axis, so out may be one of the control points.
    const float u = 1.0f - t;
    const float a = u * u * u;
    const float b = 3.0f * t * u * u;
    const float c = 3.0f * t * t * u;
    const float d = t * t * t;
    out.x = a * p0.x + b * p1.x + c * p2.x + d * p3.x;
    out.y = a * p0.y + b * p1.y + c * p2.y + d * p3.y;
    out.z = a * p0.z + b * p1.z + c * p2.z + d * p3.z;
    return out;
}

float AngleBetween(const QS_VECTOR2& a, const QS_VECTOR2& b) {
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    const float n = std::sqrt(a.x * a.x + a.y * a.y) * std::sqrt(b.x * b.x + b.y * b.y);
    if (n == 0.0f) {
        return kTwoPi;
    }
    // Rounding may take the cosine just past 1.
    const float cosine = std::fmax(-1.0f, std::fmin(1.0f, (a.x * b.x + a.y * b.y) / n));
    const float t = std::acos(cosine);
    // acos covers only 0..pi, so the cross product's sign picks the side: from (1,0) to (0,1)
    // gives pi/2, to (0,-1) gives 3 pi/2.
    return a.x * b.y - a.y * b.x > 0.0f ? t : kTwoPi - t;
}
}  // namespace QOR
