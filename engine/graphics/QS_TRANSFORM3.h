#pragma once
#include <string>
#include <string_view>

#include "engine/core/QORParse.h"
#include "engine/core/QS_MATRIX.h"

// Places a drawn thing: the local point `anchor` goes to `position` (relative to the parent),
// scaled and turned about it. Composition along the parent chain moves only the x and y
// positions; angles add and scales multiply; position z and the anchor never compose.
struct QS_TRANSFORM3 {
    QOR::Vector3 anchor;
    QOR::Vector3 rotation;  // radians; 2D objects turn about z
    QOR::Vector3 scale{1.0f, 1.0f, 1.0f};
    QOR::Vector3 position;
    QS_TRANSFORM3* parent = nullptr;  // never owned

    void Assign(const QS_TRANSFORM3& source) { *this = source; }
    // This transform composed with its whole parent chain; returns out.
    QS_TRANSFORM3& GetWorld(QS_TRANSFORM3& out) const;
    // Composes in place with an already composed parent.
    void Combine(const QS_TRANSFORM3& parentWorld, bool noTranslation, bool noRotation, bool noScale);
    // "px py pz ax ay az rx ry rz sx sy sz"; with fewer than 12 pieces nothing changes.
    void Parse(std::string_view text);
    void ParseString(const std::string& text) { Parse(text); }
};

namespace QOR {
// m = T(-anchor) x S(scale) x RotZ x RotY x RotX x T(position) x m in application order: a point
// is moved by minus the anchor, scaled, turned about z, y and x, moved to the position, then m.
void MatrixFromTransform(QS_MATRIX& m, const QS_TRANSFORM3& transform);
// Maps a screen point in place into the local pixel frame of a transform (scale is ignored).
void ToLocalPoint(float& x, float& y, const QS_TRANSFORM3& transform);
}  // namespace QOR
