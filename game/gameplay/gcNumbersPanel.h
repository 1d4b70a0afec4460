#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/gcClueModel.h"

// The clue numbers of one side of the board: the rows' clues left of it or the columns' clues
// above it, the line nearest the board holding the last clue of its line.
class gcNumbersPanel {
public:
    explicit gcNumbersPanel(bool leftPanel);

    // Reads the panel's element of the numbers resource ("font", "font_color", "font_cross",
    // "interval", "shift_first", in this order) and keeps the board's layout values. False,
    // with an error naming the element, when it is null or an attribute is missing.
    bool Load(pugi::xml_node element, int32_t blockShift, int32_t cellSize, int32_t lineCount, int32_t blockSize);
    // Places every clue's number; the board's top-left must be set.
    void Layout(std::vector<gcClueModel::Line>* clueLines);

    uint8_t left = 0;
    std::vector<gcClueModel::Line>* lines = nullptr;
    uint32_t crossColor = 0xFFFFFFFF;
    uint32_t numberColor = 0xFFFFCC00;
    std::string fontName;
    float firstShiftX = 0.0f;
    float firstShiftY = 0.0f;
    int32_t interval = 10;
    float boardLeft = 0.0f;
    float boardTop = 0.0f;
    int32_t blockShift = 0;
    int32_t cellSize = 0;
    int32_t lineCount = 0;
    int32_t blockSize = 0;
};
