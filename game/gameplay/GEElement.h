#pragma once
#include <cstdint>

// The type of a cell and the tool of a move. Files may hold any other value: such a cell is
// neither filled nor empty, so the enumeration keeps the full 32-bit range.
struct GEElement {
    enum Type : int32_t {
        kSquare = 100,  // a filled cell of the picture; the tool that marks a cell filled
        kCross = 101,   // an empty cell; the tool that marks a cell empty
    };
};
