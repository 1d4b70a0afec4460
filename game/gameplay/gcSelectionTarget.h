#pragma once
#include <cstdint>

#include "game/gameplay/GEElement.h"

// What a scripted drag works on: a selection begun at a cell, extended to another and opened
// with a tool, as a press, a drag and a release would do. The process is one.
class gcSelectionTarget {
public:
    virtual ~gcSelectionTarget() = default;
    // With force, blocked cells are allowed.
    virtual bool BeginSelection(GEElement::Type tool, int32_t column, int32_t row, bool force) = 0;
    virtual bool SelectTo(GEElement::Type tool, int32_t column, int32_t row, bool force) = 0;
    virtual bool ApplySelection(GEElement::Type tool, bool force) = 0;
};
