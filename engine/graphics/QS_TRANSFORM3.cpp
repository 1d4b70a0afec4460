/*
 * Composes transforms along their parent chain, reads them from text and turns them into matrices.
 * GetWorld climbs to the topmost parent and applies Combine on the way back down, and ToLocalPoint
 * uses its result to map a point the other way. MatrixFromTransform works on the transform it is
 * given and does not follow the parent pointer.
 */
#include "engine/graphics/QS_TRANSFORM3.h"

#include <cmath>

#include "engine/core/QORString.h"

QS_TRANSFORM3& QS_TRANSFORM3::GetWorld(QS_TRANSFORM3& out) const {
    out = *this;
    // The parent's world transform is worked out afresh on every call, so moving a parent takes
    // effect at once. The chain must not loop, or the recursion would not end.
    if (parent != nullptr) {
        QS_TRANSFORM3 parentWorld;
        parent->GetWorld(parentWorld);
        out.Combine(parentWorld, false, false, false);
    }
    return out;
}

void QS_TRANSFORM3::Combine(const QS_TRANSFORM3& parentWorld, bool noTranslation, bool noRotation, bool noScale) {
    if (!noScale) {
        scale.x *= parentWorld.scale.x;
        scale.y *= parentWorld.scale.y;
        scale.z *= parentWorld.scale.z;
        // Scaling comes before the parent's position is added, so it stretches only the offset: a
        // local x of 10 under a parent at 100 with scale 2 ends at 120.
        position.x *= parentWorld.scale.x;
        position.y *= parentWorld.scale.y;
    }
    if (!noTranslation) {
        position.x += parentWorld.position.x;
        position.y += parentWorld.position.y;
    }
    if (!noRotation) {
        const float angle = parentWorld.rotation.z;
        if (angle != 0.0f) {
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            // The offset from the parent is turned about the parent's position, which is why the
            // translation has to be done by now. With the parent at (100, 0) turned by pi/2, (120,
            // 0) becomes (100, 20).
            const float dx = position.x - parentWorld.position.x;
            const float dy = position.y - parentWorld.position.y;
            position.x = dx * c - dy * s + parentWorld.position.x;
            position.y = dy * c + dx * s + parentWorld.position.y;
        }
        rotation.x += parentWorld.rotation.x;
        rotation.y += parentWorld.rotation.y;
        rotation.z += parentWorld.rotation.z;
    }
}

void QS_TRANSFORM3::Parse(std::string_view text) {
    std::string_view pieces[12];
    // Counted before the first write, so a short text cannot leave the transform half changed.
    if (QOR::SplitViews(text, ' ', pieces, 12) < 12) {
        return;
    }
    float* const targets[12] = {&position.x, &position.y, &position.z, &anchor.x,   &anchor.y,   &anchor.z,
                                &rotation.x, &rotation.y, &rotation.z, &scale.x,    &scale.y,    &scale.z};
    for (int i = 0; i < 12; ++i) {
        *targets[i] = QOR::ToFloat(pieces[i]);
    }
}

namespace QOR {
void MatrixFromTransform(QS_MATRIX& m, const QS_TRANSFORM3& t) {
    // The product T(-anchor) x S x RotZ x RotY x RotX x T(position), written out: every drawn
    // thing goes through here on every draw.
    QS_MATRIX turn;
    MatrixIdentity(turn);
    MatrixRotate(turn, t.rotation.x, t.rotation.y, t.rotation.z);
    const float scale[3] = {t.scale.x, t.scale.y, t.scale.z};
    QS_MATRIX local;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Scaling the rows of the rotation applies the scale along the object's own axes,
            // before the turn.
            local.m[row][column] = scale[row] * turn.m[row][column];
        }
        local.m[row][3] = 0.0f;
    }
    const float position[3] = {t.position.x, t.position.y, t.position.z};
    for (int column = 0; column < 3; ++column) {
        // Subtracting the scaled and turned anchor makes the anchor land on the position: anchor x
        // 16, scale 2 and position x 100 give 68, and 16 x 2 + 68 = 100. The anchor's z takes no
        // part.
        local.m[3][column] = position[column] - t.anchor.x * local.m[0][column] - t.anchor.y * local.m[1][column];
    }
    local.m[3][3] = 1.0f;
    MatrixMultiply(m, m, local);
}

void ToLocalPoint(float& x, float& y, const QS_TRANSFORM3& transform) {
    QS_TRANSFORM3 world;
    transform.GetWorld(world);
    // The negated angle undoes the world turn. For an object at (100, 50) turned by pi/2, the
    // point (100, 70) has offset (0, 20), which turns back to (20, 0) before the anchor is added.
    const float angle = -world.rotation.z;
    const float dx = x - world.position.x;
    const float dy = y - world.position.y;
    if (angle == 0.0f) {
        x = dx + world.anchor.x;
        y = dy + world.anchor.y;
        return;
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    x = dx * c - dy * s + world.anchor.x;
    y = dy * c + dx * s + world.anchor.y;
}
}  // namespace QOR
