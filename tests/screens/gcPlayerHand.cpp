/*
 * Acts on a borrowed game session as a player would, turning moves, clicks and waits into injected
 * mouse events and 20 ms frames. Pictures are taken by request: Frame raises a flag, steps one
 * frame, and the session's afterDraw callback fills the picture and lowers the flag. The hand
 * occupies that callback for its whole life, so the session must outlive it.
 */
#include "tests/screens/gcPlayerHand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/platform/QCRenderer.h"
#include "tests/app/gcGameSession.h"
#include "tests/support/QORInputInjection.h"

namespace {
constexpr uint32_t kFrameMs = 20;
}  // namespace

gcPlayerHand::gcPlayerHand(gcGameSession& session) : session_(session) {
    session_.afterDraw = [this] {
        if (!readBack_) return;
        QOR::gRenderer->ReadBackBuffer(frame_);
        readBack_ = false;
    };
}

// The callback holds a pointer to this hand, so it has to go before the session draws again.
gcPlayerHand::~gcPlayerHand() { session_.afterDraw = nullptr; }

void gcPlayerHand::MoveTo(int x, int y) {
    QOR::InjectMouseMove(x, y);
    session_.Frames(1, kFrameMs);
}

void gcPlayerHand::Click(int x, int y) {
    MoveTo(x, y);
    // As a hand does, it rests on the point a little before it presses: the buttons look at the
    // pointer every tenth of a second.
    Wait(0.12f);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, x, y);
    session_.Frames(1, kFrameMs);
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, x, y);
    session_.Frames(1, kFrameMs);
}

void gcPlayerHand::Centre(QC_GUI_OBJECT& widget, int& x, int& y) {
    QS_TRANSFORM3 world;
    widget.transform.GetWorld(world);
    x = static_cast<int>(std::lround(world.position.x));
    y = static_cast<int>(std::lround(world.position.y));
}

void gcPlayerHand::Click(QC_GUI_OBJECT& widget) {
    int x = 0, y = 0;
    Centre(widget, x, y);
    Click(x, y);
}

void gcPlayerHand::Wait(float seconds) {
    // Rounded to whole frames: the 0.12 s rest in Click is 6 frames of 20 ms.
    session_.Frames(static_cast<int>(std::lround(seconds * 1000.0f / kFrameMs)), kFrameMs);
}

const QS_IMAGE& gcPlayerHand::Frame() {
    // Emptied first, so that an earlier picture cannot pass for the new one if nothing is read
    // back. The returned reference is to this same member, and the next call replaces its
    // contents.
    frame_ = QS_IMAGE{};
    readBack_ = true;
    session_.Frames(1, kFrameMs);
    return frame_;
}

const QS_IMAGE& gcPlayerHand::Keep(const std::string& name) {
    Frame();
    std::filesystem::create_directories(QOR_TEST_OUTPUT_DIR);
    EXPECT_TRUE(frame_.WritePng(std::string(QOR_TEST_OUTPUT_DIR) + "/" + name + ".png")) << name;
    return frame_;
}
