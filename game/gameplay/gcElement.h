#pragma once
#include <cstdint>
#include <deque>

#include "game/gameplay/GEElement.h"

class QC_BASE;

// One cell of the board. The process creates, owns and deletes the cells; a cell opens through
// a timer bot in its queue of pending bots, which the process advances every frame.
class gcElement {
public:
    // Told when the cell has opened: the object handed to ScheduleOpen, the cell, and whether
    // the move's tool matched the cell's type.
    using OpenCallback = void (*)(intptr_t object, gcElement* cell, bool correct);

    gcElement(GEElement::Type type, int32_t row, int32_t column);
    // Deletes the pending bots.
    ~gcElement();
    gcElement(const gcElement&) = delete;
    gcElement& operator=(const gcElement&) = delete;

    // Queues the opening after the delay (counted from the process update after this one).
    // False, changing nothing, when the cell is opened or already has an opening pending.
    bool ScheduleOpen(GEElement::Type tool, intptr_t object, OpenCallback callback, float delay);
    // The timer's action: opened, then the callback.
    void Open();
    // Advances the pending bots (the front one runs); false when none is pending.
    bool UpdatePending();

    bool IsFilled() const { return type == GEElement::kSquare; }
    bool IsPending() const { return !pendingBots.empty(); }

    int32_t column = 0;
    int32_t row = 0;
    GEElement::Type type = GEElement::kSquare;
    // The cell's centre on the logical screen; its pictures hang there.
    float centreX = 0.0f;
    float centreY = 0.0f;
    intptr_t openObject = 0;
    OpenCallback openCallback = nullptr;
    std::deque<QC_BASE*> pendingBots;
    uint8_t blocked = 0;  // cannot start or end a selection
    uint8_t bonus = 0;
    uint8_t opened = 0;
    uint8_t openedCorrectly = 0;  // kept when undo closes the cell
    float left = 0.0f;
    float top = 0.0f;
    int32_t width = 0;
    int32_t height = 0;
};
