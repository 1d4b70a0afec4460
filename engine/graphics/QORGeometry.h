#pragma once
#include "engine/core/QORParse.h"
#include "engine/core/QS_VECTOR2.h"

namespace QOR {
// The cubic Bezier point at t; exactly p0 at t = 0 and p3 at t = 1.
Vector3& BezierCubic(Vector3& out, const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                     float t);
// The angle from a to b in radians, in (0, 2 pi]; 2 pi for equal directions or a zero vector.
float AngleBetween(const QS_VECTOR2& a, const QS_VECTOR2& b);
}  // namespace QOR
