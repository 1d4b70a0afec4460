/*
 * Turns a move into a staggered series of openings: Execute schedules the cells, each calls back
 * OnCellOpened, and the callback that brings the count up to the list's size reports the whole
 * move. That same count decides when CanUndo allows an undo.
 */
#include "game/gameplay/gcCommand_Open.h"

#include "game/gameplay/gcElement.h"

gcCommand_Open::gcCommand_Open(GEElement::Type moveTool, const gcCells& moveCells, float cellDelay,
                               QCEventDispatcher& events)
    : QICommandBase("open"), cells(moveCells), tool(moveTool), delay(cellDelay), dispatcher(events) {}

bool gcCommand_Open::Execute() {
    float t = 0.0f;
    // The time grows only for cells that accept, so dropped ones leave no gap: with a delay of 0.1
    // and the second of three cells refused, the others open at 0 and 0.1.
    std::erase_if(cells, [&](gcElement* cell) {
        if (!cell->ScheduleOpen(tool, gcElement::OpenCallback::Of<&gcCommand_Open::OnCellOpened>(this), t)) return true;
        t += delay;
        return false;
    });
    return !cells.empty();
}

void gcCommand_Open::OnCellOpened(gcElement* cell, bool correct) {
    // A listener may undo this very move or clear the history while its events are delivered.
    KeepAlive alive(*this);
    if (!correct) {
        allCorrect = 0;
        gcDispatchCell(dispatcher, GEEvent::kCellOpenedWrong, cell);
    } else {
        gcDispatchCell(dispatcher, GEEvent::kCellOpenedRight, cell);
    }
    // Counted after the cell's own event, so a listener to the last cell's event still finds
    // CanUndo false.
    ++openedCount;
    if (openedCount == static_cast<int32_t>(cells.size()))
        gcDispatchCells(dispatcher, allCorrect != 0 ? GEEvent::kMoveEndedRight : GEEvent::kMoveEndedWrong, &cells);
}

void gcCommand_Open::Undo() {
    KeepAlive alive(*this);
    for (gcElement* cell : cells) cell->opened = 0;
    gcDispatchCells(dispatcher, GEEvent::kMoveUndone, &cells);
}

bool gcCommand_Open::CanUndo() const { return openedCount == static_cast<int32_t>(cells.size()); }
