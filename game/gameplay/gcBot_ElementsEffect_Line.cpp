#include "game/gameplay/gcBot_ElementsEffect_Line.h"

#include <algorithm>

#include "engine/graphics/QCBot_LerpT.h"
#include "game/gameplay/gcElement.h"

namespace {
// Which side of the line through a and b the point p lies on, by the sign.
float Side(const QS_VECTOR2& a, const QS_VECTOR2& b, const QS_VECTOR2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
}  // namespace

gcBot_ElementsEffect_Line::gcBot_ElementsEffect_Line(float seconds, float startDelay, const gcCells& lineCells,
                                                     const G_ANIMATION* cellAnimation)
    : QCBot(startDelay), animation(cellAnimation), time(seconds > 0.0f ? seconds : 5.0f), cells(lineCells) {
    if (cells.empty()) return;
    const gcElement& first = *cells.front();
    const gcElement& last = *cells.back();
    const float extent = std::max(last.CentreY() - first.CentreY(), last.CentreX() - first.CentreX());
    end1 = {first.CentreX() - extent, first.CentreY() + extent};
    end2 = {first.CentreX() + extent, first.CentreY() - extent};
    children.Add(new QCBot_LerpT<QS_VECTOR2>(&end1, end1, {end1.x + extent, end1.y + extent}, time));
    children.Add(new QCBot_LerpT<QS_VECTOR2>(&end2, end2, {end2.x + extent, end2.y + extent}, time));
}

bool gcBot_ElementsEffect_Line::Crosses(const gcElement& cell) const {
    const QS_VECTOR2 corner1{cell.left, cell.top};
    const QS_VECTOR2 corner2{cell.left + static_cast<float>(cell.width), cell.top + static_cast<float>(cell.height)};
    return Side(corner1, corner2, end1) * Side(corner1, corner2, end2) < 0.0f &&
           Side(end1, end2, corner1) * Side(end1, end2, corner2) < 0.0f;
}

int32_t gcBot_ElementsEffect_Line::Tick(float) {
    if (children.Empty()) {
        FireFinish();
        return kFinished;
    }
    std::erase_if(cells, [this](gcElement* cell) {
        if (!Crosses(*cell)) return false;
        if (animation != nullptr) cell->PlayEffect(*animation);
        return true;
    });
    return 0;
}
