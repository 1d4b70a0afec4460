#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/G_ANIMATION.h"
#include "game/gameplay/gcClueModel.h"

class QCFont;
class QCFontManager;

// The clue numbers of one side of the board: the rows' clues left of it or the columns' clues
// above it, the line nearest the board holding the last clue of its line.
class gcNumbersPanel {
public:
    // "interval" and both "shift_first" components lie within this many pixels, so the
    // integer layout of the numbers stays in range.
    static constexpr int32_t kMaxOffset = 4096;

    explicit gcNumbersPanel(bool leftPanel);

    // Reads the panel's element of the numbers resource ("font", "font_color", "font_cross",
    // "interval", "shift_first", in this order, then the mark animation the element describes)
    // and keeps the board's layout values. False, with an error naming the element, when it is
    // null or an attribute is missing.
    bool Load(pugi::xml_node element, int32_t blockShift, int32_t cellSize, int32_t lineCount, int32_t blockSize);
    // Places every clue's number and gives each clue a copy of the mark there; the board's
    // top-left must be set. The mark's texture is taken first, so every copy holds its own.
    void Layout(std::vector<gcClueModel::Line>* clueLines);
    // Steps the marks of the crossed clues.
    void Update();
    // Every clue's length at its place, centred, in the cross colour once crossed; nothing
    // without a font or clues.
    void DrawNumbers();
    void DrawMarks();
    // Looks the font up by name (none without fonts) and takes the marks' textures again after
    // a release.
    void AcquireResources(const QCFontManager* fonts);
    // Gives back the textures of the mark and of every clue's copy.
    void ReleaseResources();

    uint8_t left = 0;
    QCFont* font = nullptr;  // the font manager's
    std::vector<gcClueModel::Line>* lines = nullptr;
    uint32_t crossColor = 0xFFFFFFFF;
    uint32_t numberColor = 0xFFFFCC00;
    std::string fontName;
    G_ANIMATION mark;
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
