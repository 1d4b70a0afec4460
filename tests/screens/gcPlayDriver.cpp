/*
 * Turns places in the game, such as grid tiles and board cells, into pointer input built on the
 * base driver's frames and moves. Each button change is injected and followed by a frame, so the
 * game handles it before the next one. Level files are read straight from disk to learn which
 * cells are filled, while the live board supplies where those cells lie on the screen. SolveLevel
 * joins the two, so it needs the file of the level in play.
 */
#include "tests/screens/gcPlayDriver.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/core/QORParse.h"

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCPagesItem.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/gameplay/gcElement.h"
#include "tests/support/QORInputInjection.h"

bool gcPlayDriver::StartWithPlayer() { return Start() && Player() != nullptr; }

void gcPlayDriver::Wait(float seconds) { Frames(static_cast<int>(seconds * 50.0f + 0.5f)); }

void gcPlayDriver::Press(int x, int y, uint8_t button) {
    MoveTo(x, y);
    QOR::InjectMouseButtonDown(button, x, y);
    Frames();
    QOR::InjectMouseButtonUp(button, x, y);
    Frames();
}

void gcPlayDriver::Drag(std::pair<int, int> from, std::pair<int, int> to, uint8_t button) {
    MoveTo(from.first, from.second);
    QOR::InjectMouseButtonDown(button, from.first, from.second);
    Frames();
    // The stop half-way shows the game a pointer moving with the button held, not just a jump to
    // the end.
    MoveTo((from.first + to.first) / 2, (from.second + to.second) / 2);
    MoveTo(to.first, to.second);
    QOR::InjectMouseButtonUp(button, to.first, to.second);
    Frames();
}

std::pair<int, int> gcPlayDriver::ItemPlace(const QCPagesItem& item) {
    // An item without gui has no transform to read; {-1, -1} stands for no place, as in CellPlace.
    if (!item.gui) return {-1, -1};
    QS_TRANSFORM3 world;
    item.gui->root->transform.GetWorld(world);
    return {static_cast<int>(world.position.x), static_cast<int>(world.position.y)};
}

std::pair<int, int> gcPlayDriver::CellPlace(int32_t column, int32_t row) {
    const gcElement* cell = Game().Gameplay().process.FindCell(column, row);
    if (!cell) return {-1, -1};
    return {static_cast<int>(cell->CentreX()), static_cast<int>(cell->CentreY())};
}

void gcPlayDriver::ClickItem(const QCPagesItem& item) {
    const auto [x, y] = ItemPlace(item);
    Press(x, y, SDL_BUTTON_LEFT);
}

void gcPlayDriver::ClickCell(int32_t column, int32_t row, uint8_t button) {
    const auto [x, y] = CellPlace(column, row);
    Press(x, y, button);
}

std::vector<std::pair<int32_t, int32_t>> gcPlayDriver::Cells(const std::string& levelFile, bool filled) {
    pugi::xml_document document;
    std::vector<std::pair<int32_t, int32_t>> cells;
    if (!document.load_file((std::string(QOR_RESOURCES_DIR) + "/" + levelFile).c_str())) {
        // The failure is recorded without stopping the test, and the empty list leaves callers
        // nothing to loop over.
        ADD_FAILURE() << levelFile << " cannot be read";
        return cells;
    }
    const pugi::xml_node level = document.child("level");
    QOR::IntPair size;
    QOR::ParseIntPair(size, level.child("settings").attribute("grid").value());
    int32_t index = 0;
    for (const pugi::xml_node cell : level.child("gElements").children("c")) {
        // Cells are listed row by row: in a grid 5 wide, index 7 is column 2, row 1. The width is
        // tested before the divisions, so a width of zero yields no cells.
        if ((cell.attribute("type").as_int() == 100) == filled && size.x > 0) cells.emplace_back(index % size.x, index / size.x);
        ++index;
    }
    return cells;
}

void gcPlayDriver::SolveLevel(const std::string& levelFile) {
    for (const auto& [column, row] : Cells(levelFile, true)) {
        const gcElement* cell = Game().Gameplay().process.FindCell(column, row);
        // The state is read just before each click, so a cell opened earlier in this loop is
        // skipped too.
        if (cell && !cell->opened) ClickCell(column, row, SDL_BUTTON_LEFT);
    }
}

gcGame& gcPlayDriver::Game() { return session.Game(); }

gcPlayer* gcPlayDriver::Player() { return session.Game().Players().CurrentPlayer(); }
