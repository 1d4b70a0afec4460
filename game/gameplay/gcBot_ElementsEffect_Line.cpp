/*
 * Moves a segment over the board and starts the animation on each cell it crosses. The constructor
 * sets the segment's ends and gives two child bots pointers to them; Tick tests the remaining
 * cells against the current ends until both children are done.
 */
#include "game/gameplay/gcBot_ElementsEffect_Line.h"

#include <algorithm>

#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/QCBot_LerpT.h"
#include "game/gameplay/gcElement.h"

namespace {
// The sign tells on which side of the line a-b the point c lies; 0 means on the line.
float Cross(const QS_VECTOR2& a, const QS_VECTOR2& b, const QS_VECTOR2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}
}  // namespace

gcBot_ElementsEffect_Line::gcBot_ElementsEffect_Line(float seconds, float delay, const gcCells& list,
                                                     const G_ANIMATION* source)
    : QCBot(delay), animation(source), cells(list) {
    std::erase(cells, nullptr);
    if (seconds > 0.0f) time = seconds;
    // Without cells the line has nowhere to go: the moves stand still for the time.
    const QS_VECTOR2 first = cells.empty() ? QS_VECTOR2{} : QS_VECTOR2{cells.front()->CentreX(), cells.front()->CentreY()};
    const QS_VECTOR2 last = cells.empty() ? first : QS_VECTOR2{cells.back()->CentreX(), cells.back()->CentreY()};
    // With first (10, 10) and last (110, 60), e is 100: the ends start at (-90, 110) and (110,
    // -90) and each moves by (100, 100), which carries the line past the last cell.
    const float e = std::max(last.y - first.y, last.x - first.x);
    p1 = {first.x - e, first.y + e};
    p2 = {first.x + e, first.y - e};
    // The ends start moving when the line does.
    children.Add(new QCBot_LerpT<QS_VECTOR2>(&p1, p1, {p1.x + e, p1.y + e}, time, delay));
    children.Add(new QCBot_LerpT<QS_VECTOR2>(&p2, p2, {p2.x + e, p2.y + e}, time, delay));
}

bool gcBot_ElementsEffect_Line::Crosses(const QS_VECTOR2& a1, const QS_VECTOR2& a2, const QS_VECTOR2& b1,
                                        const QS_VECTOR2& b2) {
    // Each segment must have the other's ends on opposite sides; a mere touch gives a product of 0
    // and does not count.
    return Cross(b1, b2, a1) * Cross(b1, b2, a2) < 0.0f && Cross(a1, a2, b1) * Cross(a1, a2, b2) < 0.0f;
}

int32_t gcBot_ElementsEffect_Line::Tick(float) {
    if (children.Empty()) {
        FireFinish();
        return kFinished;
    }
    for (size_t i = 0; i < cells.size();) {
        gcElement* cell = cells[i];
        const QS_VECTOR2 corner{cell->left, cell->top};
        const QS_VECTOR2 opposite{cell->left + static_cast<float>(cell->width), cell->top + static_cast<float>(cell->height)};
        if (!Crosses(p1, p2, corner, opposite)) {
            ++i;
            continue;
        }
        if (animation != nullptr) cell->PlayEffect(*animation);
        // Erasing moves the next cell to index i, so i advances only when a cell stays. Removal
        // also ensures that a cell starts just once.
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return 0;
}
