#pragma once

// A 4x4 matrix in rows, used with row vectors: a point p becomes p x M. Rotations are
// left-handed (RotZ(a) has cos a, sin a in its first row), so with y pointing down a positive
// angle turns clockwise on the screen.
struct QS_MATRIX {
    float m[4][4];
};

namespace QOR {
void MatrixIdentity(QS_MATRIX& m);
// result = other x m; result may be either operand.
void MatrixMultiply(const QS_MATRIX& m, QS_MATRIX& result, const QS_MATRIX& other);
// m = RotX(x) x m, then RotY(y) x m, then RotZ(z) x m; a zero angle is skipped.
void MatrixRotate(QS_MATRIX& m, float x, float y, float z);

QS_MATRIX MatrixTranslation(float x, float y, float z);
QS_MATRIX MatrixScaling(float x, float y, float z);
QS_MATRIX MatrixRotationX(float angle);
QS_MATRIX MatrixRotationY(float angle);
QS_MATRIX MatrixRotationZ(float angle);
// Left-handed perspective: vertical field of view, width / height, near and far plane; depth
// lands in 0..1.
QS_MATRIX MatrixPerspectiveFovLH(float fovY, float aspect, float nearPlane, float farPlane);

// The position (x, y, z) times m, written back in place.
void TransformPoint(const QS_MATRIX& m, float& x, float& y, float& z);
}  // namespace QOR
