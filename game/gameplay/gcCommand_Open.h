#pragma once
#include <cstdint>

#include "engine/core/QICommandBase.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcGameEvents.h"

class QCEventDispatcher;

// One move or hint: opens its cells one after another, a delay apart, reports each cell right
// or wrong and then the end of the move; undo closes the cells again. The cells are not owned.
class gcCommand_Open : public QICommandBase {
public:
    gcCommand_Open(GEElement::Type tool, const gcCells& cells, float delay, QCEventDispatcher& dispatcher);

    // Schedules the openings; the cells that are opened or pending already are dropped. False
    // when none is left.
    bool Execute() override;
    // Closes every cell of the move and reports the undo.
    void Undo() override;
    // Once every cell has opened.
    bool CanUndo() const override;

    // The cells' open callback.
    void OnCellOpened(gcElement* cell, bool correct);

    gcCells cells;
    GEElement::Type tool;
    float delay;
    uint8_t allCorrect = 1;
    int32_t openedCount = 0;

private:
    QCEventDispatcher& dispatcher;
};
