/*
 * Places the eye from the screen size, sets the three axes and builds the view matrix from them.
 * Setup ends in UpdateView, and code that changes the eye or an axis directly must call UpdateView
 * itself, since the matrix is not derived on demand.
 */
#include "engine/platform/QS_CAMERA.h"

#include <cmath>
#include <numbers>

namespace {
// A zero vector stays zero instead of turning into NaNs.
void Normalise(float v[3]) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length != 0.0f) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

// The results wait in locals, so out may be the same array as a or b.
void Cross(const float a[3], const float b[3], float out[3]) {
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

float Dot(const float a[3], const float b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
}  // namespace

QS_CAMERA::QS_CAMERA(int32_t width, int32_t height) : eye{}, forward{}, up{}, right{} {
    QOR::MatrixIdentity(view);
    Setup(width, height);
}

void QS_CAMERA::Setup(int32_t width, int32_t height) {
    const float halfHeight = static_cast<float>(height) / 2.0f;
    eye[0] = static_cast<float>(width) / 2.0f;
    eye[1] = halfHeight;
    // Half of 45 degrees is pi / 8: a height of 768 gives 384 / 0.4142, about 927.
    eye[2] = halfHeight / std::tan(std::numbers::pi_v<float> / 8.0f);
    forward[0] = 0.0f;
    forward[1] = 0.0f;
    forward[2] = 1.0f;
    up[0] = 0.0f;
    up[1] = 1.0f;
    up[2] = 0.0f;
    right[0] = 1.0f;
    right[1] = 0.0f;
    right[2] = 0.0f;
    UpdateView();
}

void QS_CAMERA::UpdateView() {
    Normalise(forward);
    // Forward keeps its direction; right is made perpendicular to it, then up is rebuilt from
    // both. An up parallel to forward would give a zero right axis.
    Cross(up, forward, right);
    Normalise(right);
    Cross(forward, right, up);
    Normalise(up);
    // Laid out for row vectors: the axes fill the columns and the translation the bottom row.
    for (int row = 0; row < 3; ++row) {
        view.m[row][0] = right[row];
        view.m[row][1] = up[row];
        view.m[row][2] = forward[row];
        view.m[row][3] = 0.0f;
    }
    view.m[3][0] = -Dot(right, eye);
    view.m[3][1] = -Dot(up, eye);
    view.m[3][2] = -Dot(forward, eye);
    view.m[3][3] = 1.0f;
}
