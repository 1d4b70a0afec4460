/*
 * Plays a drag toward a selection target without user input. The constructor fixes the axis, step
 * and interval; OnStart begins the selection at the start cell and Tick advances it. Once the end
 * has been held for one interval, Tick calls Finish, which is virtual so that a derived bot can
 * change how the drag ends. A null target skips the selection calls, but timing and the finish
 * function still run.
 */
#include "game/gameplay/gcBot_ElementsSelection.h"

#include <algorithm>
#include <cstdlib>

#include "game/gameplay/gcSelectionTarget.h"

namespace {
int32_t Sign(int32_t value) { return (value > 0) - (value < 0); }
}  // namespace

gcBot_ElementsSelection::gcBot_ElementsSelection(float time, const QOR::IntPair& from, const QOR::IntPair& to,
                                                 float delay, gcSelectionTarget* owner, GEElement::Type type)
    : QCBot(delay), tool(type), current(from), end(to), process(owner) {
    const int32_t dx = to.x - from.x;
    const int32_t dy = to.y - from.y;
    if (dx == 0 && dy == 0) {
        step = {0, 0};
    } else if (std::abs(dx) >= std::abs(dy)) {
        // The shorter axis is dropped by moving the end onto the start's line, so stepping by one
        // cell meets the end exactly. From (2,3) to (6,4) the end becomes (6,3) and the step
        // (1,0).
        end.y = from.y;
        step = {Sign(dx), 0};
    } else {
        end.x = from.x;
        step = {0, Sign(dy)};
    }
    const int32_t n = std::max(std::abs(dx), std::abs(dy));
    // Time is shared among the steps: 2 seconds over 4 cells gives 0.5 each. With no distance the
    // whole time is one wait, which also avoids dividing by zero.
    interval = n == 0 ? time : time / static_cast<float>(n);
}

void gcBot_ElementsSelection::OnStart() {
    if (process != nullptr) process->BeginSelection(tool, current.x, current.y, true);
}

int32_t gcBot_ElementsSelection::Tick(float dt) {
    accumulator += dt;
    if (accumulator < interval) return 0;
    // The excess is discarded, so a long frame still advances a single cell.
    accumulator = 0.0f;
    const QOR::IntPair previous = current;
    current.x += step.x;
    current.y += step.y;
    // The test uses the cell before the step, so the end cell is selected on one step and the bot
    // finishes on the next.
    if (previous.x == end.x && previous.y == end.y) {
        Finish();
        return kFinished;
    }
    if (process != nullptr) process->SelectTo(tool, current.x, current.y, true);
    return 0;
}

void gcBot_ElementsSelection::ReachEnd() {
    if (process != nullptr) process->SelectTo(tool, end.x, end.y, true);
}

void gcBot_ElementsSelection::Finish() {
    ReachEnd();
    FireFinish();
}
