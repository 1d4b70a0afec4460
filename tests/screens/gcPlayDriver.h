#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/screens/gcScreenDriver.h"

class QCPagesItem;
class gcGame;
class gcPlayer;

// The screen driver with what playing a level and turning grids take besides: either mouse
// button, drags, the places of grid tiles and board cells, and waits in game seconds.
class gcPlayDriver : public gcScreenDriver {
public:
    // Starts the game up to its title with its first player.
    bool StartWithPlayer();

    void Wait(float seconds);
    void Press(int x, int y, uint8_t button);
    void Drag(std::pair<int, int> from, std::pair<int, int> to, uint8_t button);
    // The centre of a grid tile as the screen shows it.
    static std::pair<int, int> ItemPlace(const QCPagesItem& item);
    std::pair<int, int> CellPlace(int32_t column, int32_t row);
    void ClickItem(const QCPagesItem& item);
    void ClickCell(int32_t column, int32_t row, uint8_t button);
    // The picture of the level file (its path under Resources): filled cells, or empty ones.
    static std::vector<std::pair<int32_t, int32_t>> Cells(const std::string& levelFile, bool filled);
    // Clicks every filled cell of the level in play that is not open yet.
    void SolveLevel(const std::string& levelFile);

    gcGame& Game();
    gcPlayer* Player();
};
