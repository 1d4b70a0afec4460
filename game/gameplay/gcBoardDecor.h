#pragma once
#include <cstdint>
#include <string>
#include <vector>

class gcLevelSettings;

// Everything around the grid that is not a cell or a clue number: block backgrounds, the frame,
// the clue panels, the row and column highlight, the error panel and the coin counter. The
// gameplay owns one for the whole run, loads it for every level and draws its parts in its own
// order.
//
// For now it keeps what the gameplay writes into it (the error allowance and count, the coins,
// the error panel's visibility) and draws nothing; the decorations fill these operations in.
class gcBoardDecor {
public:
    explicit gcBoardDecor(gcLevelSettings& settings);
    gcBoardDecor(const gcBoardDecor&) = delete;
    gcBoardDecor& operator=(const gcBoardDecor&) = delete;

    // The look of the level's board; false fails the level load.
    bool Load();
    void AcquireResources();
    void ReleaseResources();
    void Update();
    // Drawn under the cells, in this order.
    void DrawBlocks();
    void DrawUpperPanel();
    void DrawLeftPanel();
    void DrawHighlight();
    // Over the cells: the frame, the error panel, the coin counter.
    void Draw();
    // Every error mark, shown or waiting, goes; the gameplay resets the count itself.
    void ClearErrorMarks();
    // The words after "ambient": "errors", "is_visible" and a flag show or hide the error panel.
    void ExecuteCommand(const std::vector<std::string>& words);

    gcLevelSettings* settings = nullptr;
    int32_t errorAllowance = 0;  // the player's most errors: the slots beyond it are locked
    int32_t errorCount = 0;
    uint8_t errorPanelVisible = 1;
    int32_t coins = 0;  // the coin counter: what the board shows as earned in the level
};
