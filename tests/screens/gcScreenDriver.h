#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/QS_IMAGE.h"
#include "tests/app/gcGameSession.h"

class QCWindow;
class QC_GUI_OBJECT;

// The real game on the shipped Resources, driven as a player drives it: the pointer moves to a
// place, the left button goes down and up there, keys are pressed and released, and every step
// is one frame of 20 ms on the session's manual clock. Frames can be read back and kept as PNGs
// under the build folder's test_output/screens.
class gcScreenDriver {
public:

    gcScreenDriver();

    // Starts the game and passes the loading screen; false when it never gets there.
    bool Start();
    // Ends the game and starts it again in this process on the same save folder, as Start.
    bool Restart();

    void Frames(int count = 1);
    // Frames until the test holds or the frames run out; answers the test's last result.
    bool FramesUntil(const std::function<bool()>& test, int maxFrames = 400);
    // The same, with each trophy a win announces on the way closed as a player closes it.
    bool FramesPastTrophiesUntil(const std::function<bool()>& test, int maxFrames = 900);
    // A new player's first level asks about the tutorial first: no, play on. Answers whether the
    // question came.
    bool DeclineTheTutorial();
    void MoveTo(int x, int y);
    void Click(int x, int y);
    // The centre of a widget of an open window, as the screen shows it.
    std::pair<int, int> Place(std::string_view window, int32_t id);
    // The same for any widget, those of a grid's items included, and a click there.
    static std::pair<int, int> Place(const QC_GUI_OBJECT& widget);
    void Click(const QC_GUI_OBJECT& widget);
    void ClickControl(std::string_view window, int32_t id);
    // Presses and releases the keys that type the text (ASCII letters, digits and spaces).
    void Type(std::string_view text);
    void PressKey(int scancode);

    QCWindow* FindOpen(std::string_view name);
    QCWindow* FindLoaded(std::string_view name);
    bool IsOpen(std::string_view name) { return FindOpen(name) != nullptr; }
    // Open, done with its opening and at its place.
    bool IsShown(std::string_view name);
    // No open window is opening or closing: a change of screens has ended, the windows that came
    // and went behind the fade included (they may take longer than the fade itself).
    bool Settled();
    QC_GUI_OBJECT* Control(std::string_view window, int32_t id);
    std::u16string LabelText(std::string_view window, int32_t id);

    // Draws one frame and reads it back; saved as <name>.png when a name is given.
    const QS_IMAGE& Snapshot(const std::string& name = "");
    uint32_t Pixel(int x, int y) const { return frame.PixelARGB(x, y); }
    // Pixels of the rectangle within the tolerance of the colour (each channel).
    int CountNear(int left, int top, int right, int bottom, uint32_t colour, int tolerance = 40) const;
    // The leftmost and rightmost columns of the rectangle holding such a pixel; -1, -1 for none.
    std::pair<int, int> ColumnsNear(int left, int top, int right, int bottom, uint32_t colour, int tolerance = 40) const;

    gcGameSession session;
    QS_IMAGE frame;

private:
    bool PassLoading(int32_t started);

    bool readBack_ = false;
};
