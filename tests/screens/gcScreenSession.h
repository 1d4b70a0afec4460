#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/platform/QS_IMAGE.h"
#include "tests/app/gcGameSession.h"

class QCPagesItem;
class QCWindow;
class QC_GUI_OBJECT;
class gcGame;
class gcPlayer;

// The real game on the shipped Resources for the screens' tests: started up to its title, driven
// by mouse events injected at the screen places of windows' controls, grid tiles and board cells,
// its frames read back and saved as PNGs under the build folder.
class gcScreenSession {
public:
    // The mirror may be changed through `game` before Start.
    bool Start();

    void Step(int frames = 1);
    // Frames for that many seconds of game time.
    void Wait(float seconds);
    // Frames until the test holds or the frames run out; answers the test.
    bool WaitFor(const std::function<bool()>& holds, int maxFrames = 300);

    void MoveTo(int x, int y);
    void Click(int x, int y, uint8_t button = 1);
    void Drag(int x0, int y0, int x1, int y1, uint8_t button = 1);
    void Click(std::pair<int, int> at, uint8_t button = 1) { Click(at.first, at.second, button); }

    // Screen places: a control of a window's GUI, the tile of a grid item, a cell of the board.
    std::pair<int, int> ControlAt(const char* window, int32_t controlId);
    static std::pair<int, int> Centre(const QC_GUI_OBJECT& control);
    static std::pair<int, int> ItemAt(const QCPagesItem& item);
    std::pair<int, int> CellAt(int32_t column, int32_t row);
    // Clicks the control; false when the window has no such control.
    bool ClickControl(const char* window, int32_t controlId);

    QCWindow* Loaded(const char* name);
    QCWindow* Open(const char* name);
    bool IsOpen(const char* name) { return Open(name) != nullptr; }
    // Open and no longer in its transition.
    bool IsShown(const char* name);

    // The next frame as drawn; saved when a name is given, as <build>/test_output/screens/<name>.png.
    const QS_IMAGE& Frame(const char* name = nullptr);
    uint32_t Pixel(int x, int y) const { return frame.PixelARGB(x, y); }

    gcGame& Game() { return game.Game(); }
    gcPlayer& Player();

    gcGameSession game;
    QS_IMAGE frame;

private:
    bool grab_ = false;
};
