/*
 * Plays the game one frame at a time: an input is injected, then a 20 ms frame lets the game take
 * it in before the next. Windows and controls are found by name and id, and a control's world
 * position becomes the point to click. Pictures pass through a flag shared with the session's
 * after-draw hook: Snapshot raises it, the next drawn frame fills the stored picture, and the
 * pixel counts read that picture until another Snapshot replaces it. Start comes before any of
 * this, as it brings the game past loading.
 */
#include "tests/screens/gcScreenDriver.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/platform/QCRenderer.h"
#include "game/app/gcCore.h"
#include "tests/support/QORInputInjection.h"

namespace {
// At 20 ms a frame, the default limit of 400 frames in FramesUntil is 8 s of game time.
constexpr uint32_t kFrameMs = 20;

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// Compares blue, green and red and ignores alpha. The tolerance is inclusive: at 40, channels of
// 200 and 240 are near, 200 and 241 are not.
bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
    return true;
}
}  // namespace

gcScreenDriver::gcScreenDriver() {
    // Runs after drawing but reads back only on request, and clears the flag first so that one
    // request gives one picture. The lambda holds this, so the driver must stay at the address
    // where it was built.
    session.afterDraw = [this] {
        if (!readBack_) return;
        readBack_ = false;
        EXPECT_TRUE(QOR::gRenderer->ReadBackBuffer(frame));
    };
}

bool gcScreenDriver::Start() { return PassLoading(session.Start()); }

bool gcScreenDriver::Restart() { return PassLoading(session.Restart()); }

bool gcScreenDriver::PassLoading(int32_t started) {
    if (started != 1 || !session.ReachRunning()) return false;
    // The pointer starts away from every control, and the first screen has finished its fade.
    MoveTo(1000, 760);
    return FramesUntil([this] { return !IsOpen("Fade_Transition"); });
}

void gcScreenDriver::Frames(int count) { session.Frames(count, kFrameMs); }

bool gcScreenDriver::FramesUntil(const std::function<bool()>& test, int maxFrames) {
    // The test runs before each frame, so one that already holds costs no time, and once more
    // after the last frame. A test with side effects may therefore run maxFrames + 1 times.
    for (int i = 0; i < maxFrames; ++i) {
        if (test()) return true;
        Frames();
    }
    return test();
}

bool gcScreenDriver::FramesPastTrophiesUntil(const std::function<bool()>& test, int maxFrames) {
    return FramesUntil([&] {
        // The click steps four frames of its own inside the test, and these do not count towards
        // maxFrames.
        if (IsShown("Trophy_Get")) ClickControl("Trophy_Get", 1);
        return test();
    }, maxFrames);
}

bool gcScreenDriver::DeclineTheTutorial() {
    // The fade still closes over the question, and takes every press until it has.
    if (!FramesUntil([this] { return IsShown("GP_Tutorial_Question") && !IsOpen("Fade_Transition"); }, 60)) return false;
    // True means that the question came and was clicked; its window may still be closing on
    // return.
    ClickControl("GP_Tutorial_Question", 4);
    return true;
}

void gcScreenDriver::MoveTo(int x, int y) {
    // A control the pointer leaves answers the move and keeps it from the controls after it: a
    // second move reaches the control under the pointer, as a hand's many small moves do.
    QOR::InjectMouseMove(x, y + 1);
    Frames();
    QOR::InjectMouseMove(x, y);
    Frames();
}

// Takes four frames, 80 ms: two for the move, one with the button down and one after its release.
void gcScreenDriver::Click(int x, int y) {
    MoveTo(x, y);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, x, y);
    Frames();
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, x, y);
    Frames();
}

std::pair<int, int> gcScreenDriver::Place(std::string_view window, int32_t id) {
    QC_GUI_OBJECT* control = Control(window, id);
    if (!control) {
        // The test runs on after this failure, with 0, 0 as the place.
        ADD_FAILURE() << std::string(window) << " has no open control " << id;
        return {0, 0};
    }
    return Place(*control);
}

std::pair<int, int> gcScreenDriver::Place(const QC_GUI_OBJECT& widget) {
    QS_TRANSFORM3 world;
    widget.transform.GetWorld(world);
    return {static_cast<int>(world.position.x), static_cast<int>(world.position.y)};
}

void gcScreenDriver::Click(const QC_GUI_OBJECT& widget) {
    auto [x, y] = Place(widget);
    Click(x, y);
}

void gcScreenDriver::ClickControl(std::string_view window, int32_t id) {
    auto [x, y] = Place(window, id);
    Click(x, y);
}

void gcScreenDriver::PressKey(int scancode) {
    QOR::InjectKeyDown(static_cast<SDL_Scancode>(scancode));
    Frames();
    QOR::InjectKeyUp(static_cast<SDL_Scancode>(scancode));
    Frames();
}

void gcScreenDriver::Type(std::string_view text) {
    for (char c : text) {
        const bool upper = c >= 'A' && c <= 'Z';
        // SDL's keycodes for letters are the lower-case characters, so 'Q' is looked up as 'q' and
        // sent with the left Shift modifier. Shift itself is not pressed as a key.
        const char lower = upper ? static_cast<char>(c - 'A' + 'a') : c;
        const SDL_Scancode scancode = SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(lower));
        const Uint16 modifiers = upper ? KMOD_LSHIFT : KMOD_NONE;
        QOR::InjectKeyDown(scancode, modifiers);
        Frames();
        QOR::InjectKeyUp(scancode, modifiers);
        Frames();
    }
}

QCWindow* gcScreenDriver::FindOpen(std::string_view name) { return session.Core().windows.FindOpen(name); }

QCWindow* gcScreenDriver::FindLoaded(std::string_view name) { return session.Core().windows.FindLoaded(name); }

bool gcScreenDriver::IsShown(std::string_view name) {
    QCWindow* window = FindOpen(name);
    // A slide may still be settling when the opening has been announced.
    return window && !window->inTransition && window->current->position.x == window->rest.position.x &&
           window->current->position.y == window->rest.position.y;
}

// With no window open this is true as well.
bool gcScreenDriver::Settled() {
    for (const QCWindow* window : session.Core().windows.open)
        if (window->inTransition) return false;
    return true;
}

QC_GUI_OBJECT* gcScreenDriver::Control(std::string_view window, int32_t id) {
    // Searches by FindLoaded, not FindOpen, so finding a control does not prove that its window is
    // open.
    QCWindow* found = FindLoaded(window);
    return found ? found->gui->root->FindById(id) : nullptr;
}

std::u16string gcScreenDriver::LabelText(std::string_view window, int32_t id) {
    // A missing window, a missing control and a control of another type all end as null here, and
    // the placeholder text then shows up in the failed comparison.
    auto* label = dynamic_cast<QC_GUI_WLABEL*>(Control(window, id));
    return label ? label->text : u"<no label>";
}

// The reference is to the driver's own frame, so copy it to compare two moments. Taking a picture
// also moves the game on by one frame.
const QS_IMAGE& gcScreenDriver::Snapshot(const std::string& name) {
    readBack_ = true;
    Frames();
    if (!name.empty()) {
        const std::filesystem::path folder = std::filesystem::path(QOR_TEST_OUTPUT_DIR) / "screens";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(frame.WritePng((folder / (name + ".png")).string())) << name;
    }
    return frame;
}

// Reads the last Snapshot without drawing a new one; right and bottom are exclusive.
int gcScreenDriver::CountNear(int left, int top, int right, int bottom, uint32_t colour, int tolerance) const {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (Near(frame.PixelARGB(x, y), colour, tolerance)) ++count;
    return count;
}

std::pair<int, int> gcScreenDriver::ColumnsNear(int left, int top, int right, int bottom, uint32_t colour,
                                                int tolerance) const {
    int first = -1, last = -1;
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            if (Near(frame.PixelARGB(x, y), colour, tolerance)) {
                // One match settles a column: matches in columns 12, 15 and 20 give {12, 20}, and
                // gaps between them do not show.
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}
