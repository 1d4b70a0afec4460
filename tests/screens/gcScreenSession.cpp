/*
 * Runs a whole game session for screen tests and feeds it mouse events at places looked up in its
 * windows, grids and board. Start must return true before the rest is used: it installs the
 * picture callback, brings the game up and makes sure there is a current player. Input calls step
 * the game themselves, one 20 ms frame per event, so their effects can be checked straight away or
 * awaited with WaitFor. A place that cannot be found is -1, -1.
 */
#include "tests/screens/gcScreenSession.h"

#include <SDL.h>

#include <filesystem>

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCPagesItem.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/platform/QCRenderer.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/gameplay/gcElement.h"
#include "tests/support/QORInputInjection.h"

namespace {
constexpr uint32_t kFrameMs = 20;
}  // namespace

bool gcScreenSession::Start() {
    // Installed before the game starts. It copies the screen when Frame has raised the flag and
    // lowers it again, so other frames cost no read back.
    game.afterDraw = [this] {
        if (!grab_) return;
        grab_ = false;
        QOR::gRenderer->ReadBackBuffer(frame);
    };
    if (game.Start() != 1 || !game.ReachRunning()) return false;
    // The loading screen's fade into the title.
    Wait(1.0f);
    return game.Core().game->CurrentPlayer() != nullptr;
}

void gcScreenSession::Step(int frames) { game.Frames(frames, kFrameMs); }

// The half rounds to the nearest frame: 1 second is 50 frames, and 0.25 s, 12.5 frames, becomes
// 13.
void gcScreenSession::Wait(float seconds) { Step(static_cast<int>(seconds * 1000.0f / kFrameMs + 0.5f)); }

bool gcScreenSession::WaitFor(const std::function<bool()>& holds, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (holds()) return true;
        Step();
    }
    // Asked once more after the last frame, so a condition that frame brought about still counts.
    return holds();
}

void gcScreenSession::MoveTo(int x, int y) {
    QOR::InjectMouseMove(x, y);
    Step();
}

void gcScreenSession::Click(int x, int y, uint8_t button) {
    MoveTo(x, y);
    QOR::InjectMouseButtonDown(button, x, y);
    Step();
    QOR::InjectMouseButtonUp(button, x, y);
    Step();
}

void gcScreenSession::Drag(int x0, int y0, int x1, int y1, uint8_t button) {
    MoveTo(x0, y0);
    QOR::InjectMouseButtonDown(button, x0, y0);
    Step();
    // The halfway point gives the game a move with the button held before the pointer arrives. The
    // whole drag takes five frames.
    MoveTo((x0 + x1) / 2, (y0 + y1) / 2);
    MoveTo(x1, y1);
    QOR::InjectMouseButtonUp(button, x1, y1);
    Step();
}

std::pair<int, int> gcScreenSession::Centre(const QC_GUI_OBJECT& control) {
    QS_TRANSFORM3 world;
    control.transform.GetWorld(world);
    return {static_cast<int>(world.position.x), static_cast<int>(world.position.y)};
}

// The window need only be loaded, so a place is also given for a control of a closed window.
std::pair<int, int> gcScreenSession::ControlAt(const char* window, int32_t controlId) {
    QCWindow* found = Loaded(window);
    QC_GUI_OBJECT* control = found ? found->gui->root->FindById(controlId) : nullptr;
    return control ? Centre(*control) : std::pair<int, int>{-1, -1};
}

bool gcScreenSession::ClickControl(const char* window, int32_t controlId) {
    const std::pair<int, int> at = ControlAt(window, controlId);
    // A negative x stands for "not found", and nothing is clicked then. A control whose centre
    // lies left of the screen is treated the same way.
    if (at.first < 0) return false;
    Click(at);
    return true;
}

std::pair<int, int> gcScreenSession::ItemAt(const QCPagesItem& item) {
    return item.gui ? Centre(*item.gui->root) : std::pair<int, int>{-1, -1};
}

std::pair<int, int> gcScreenSession::CellAt(int32_t column, int32_t row) {
    const gcElement* cell = Game().gameplay.process.FindCell(column, row);
    if (!cell) return {-1, -1};
    return {static_cast<int>(cell->CentreX()), static_cast<int>(cell->CentreY())};
}

QCWindow* gcScreenSession::Loaded(const char* name) { return game.Core().windows.FindLoaded(name); }

QCWindow* gcScreenSession::Open(const char* name) { return game.Core().windows.FindOpen(name); }

bool gcScreenSession::IsShown(const char* name) {
    const QCWindow* window = Open(name);
    // Being out of the transition is all that is asked; the window's position is not compared with
    // its resting place.
    return window && !window->inTransition;
}

const QS_IMAGE& gcScreenSession::Frame(const char* name) {
    // Emptied before the request, so a picture from an earlier call cannot be mistaken for this
    // one. The returned reference is to the same member, which Pixel reads too.
    frame = QS_IMAGE{};
    grab_ = true;
    Step();
    if (name) {
        const std::filesystem::path folder = std::filesystem::path(QOR_TEST_OUTPUT_DIR) / "screens";
        std::filesystem::create_directories(folder);
        frame.WritePng((folder / (std::string(name) + ".png")).string());
    }
    return frame;
}

// The pointer is dereferenced unchecked: this relies on Start having found a current player and on
// that player not having been deleted since.
gcPlayer& gcScreenSession::Player() { return *Game().CurrentPlayer(); }
