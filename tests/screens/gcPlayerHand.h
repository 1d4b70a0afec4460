#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/QS_IMAGE.h"

class QC_GUI_OBJECT;
class gcGameSession;

// What a player does with the real game of a session: the mouse moved, pressed and released
// through SDL's event queue, frames stepped, the screen read back and kept as a PNG under the
// build folder.
class gcPlayerHand {
public:
    explicit gcPlayerHand(gcGameSession& session);
    ~gcPlayerHand();
    gcPlayerHand(const gcPlayerHand&) = delete;
    gcPlayerHand& operator=(const gcPlayerHand&) = delete;

    void MoveTo(int x, int y);
    // A move onto the point, a short rest, a left press and a release there.
    void Click(int x, int y);
    // Onto the widget's centre as the screen shows it now.
    void Click(QC_GUI_OBJECT& widget);
    // Frames for that long.
    void Wait(float seconds);
    // The next frame as drawn.
    const QS_IMAGE& Frame();
    // The next frame, also written to test_output/<name>.png.
    const QS_IMAGE& Keep(const std::string& name);

    static void Centre(QC_GUI_OBJECT& widget, int& x, int& y);

private:
    gcGameSession& session_;
    QS_IMAGE frame_;
    bool readBack_ = false;
};
