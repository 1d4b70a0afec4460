/*
 * Builds and combines 4x4 matrices for row vectors. The rotation, translation and scaling builders
 * start from the identity and overwrite the cells they need; MatrixMultiply chains matrices and
 * TransformPoint applies one to a position. With the point on the left, the left factor of a
 * product acts on it first.
 */
#include "engine/core/QS_MATRIX.h"

#include <cmath>

namespace {
// A rotation within the plane of axes a and b, turning a towards b (row-vector convention).
QS_MATRIX PlaneRotation(float angle, int a, int b) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    QS_MATRIX m;
    QOR::MatrixIdentity(m);
    // Angles are in radians. At a quarter turn the unit vector along a becomes the one along b.
    m.m[a][a] = c;
    m.m[a][b] = s;
    m.m[b][a] = -s;
    m.m[b][b] = c;
    return m;
}
}  // namespace

namespace QOR {
void MatrixIdentity(QS_MATRIX& m) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            m.m[row][column] = row == column ? 1.0f : 0.0f;
        }
    }
}

void MatrixMultiply(const QS_MATRIX& m, QS_MATRIX& result, const QS_MATRIX& other) {
    // Collected in a local matrix because result may be one of the operands, whose cells are still
    // being read.
    QS_MATRIX product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += other.m[row][k] * m.m[k][column];
            }
            product.m[row][column] = sum;
        }
    }
    result = product;
}

// Each rotation goes to the left of the product so far, so a point is turned about z first, then
// y, then x, and then goes through the old m.
void MatrixRotate(QS_MATRIX& m, float x, float y, float z) {
    if (x != 0.0f) {
        MatrixMultiply(m, m, MatrixRotationX(x));
    }
    if (y != 0.0f) {
        MatrixMultiply(m, m, MatrixRotationY(y));
    }
    if (z != 0.0f) {
        MatrixMultiply(m, m, MatrixRotationZ(z));
    }
}

QS_MATRIX MatrixTranslation(float x, float y, float z) {
    QS_MATRIX m;
    MatrixIdentity(m);
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

QS_MATRIX MatrixScaling(float x, float y, float z) {
    QS_MATRIX m;
    MatrixIdentity(m);
    m.m[0][0] = x;
    m.m[1][1] = y;
    m.m[2][2] = z;
    return m;
}

QS_MATRIX MatrixRotationX(float angle) {
    return PlaneRotation(angle, 1, 2);
}

QS_MATRIX MatrixRotationY(float angle) {
    // The order is z towards x; swapping the two axes would reverse the turn.
    return PlaneRotation(angle, 2, 0);
}

QS_MATRIX MatrixRotationZ(float angle) {
    return PlaneRotation(angle, 0, 1);
}

QS_MATRIX MatrixPerspectiveFovLH(float fovY, float aspect, float nearPlane, float farPlane) {
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    // The planes must differ, or this divides by zero. With near 1 and far 101 depth is 1.01: z =
    // 1 gives 0, and z = 101 gives 101, which is 1 after division by w.
    const float depth = farPlane / (farPlane - nearPlane);
    QS_MATRIX m{};
    m.m[0][0] = yScale / aspect;
    m.m[1][1] = yScale;
    m.m[2][2] = depth;
    // Copies z into w for the perspective division.
    m.m[2][3] = 1.0f;
    m.m[3][2] = -nearPlane * depth;
    return m;
}

void TransformPoint(const QS_MATRIX& m, float& x, float& y, float& z) {
    // Copies are needed because x and y are overwritten before the later sums use them. There is
    // no division by w.
    const float px = x;
    const float py = y;
    const float pz = z;
    x = px * m.m[0][0] + py * m.m[1][0] + pz * m.m[2][0] + m.m[3][0];
    y = px * m.m[0][1] + py * m.m[1][1] + pz * m.m[2][1] + m.m[3][1];
    z = px * m.m[0][2] + py * m.m[1][2] + pz * m.m[2][2] + m.m[3][2];
}
}  // namespace QOR
