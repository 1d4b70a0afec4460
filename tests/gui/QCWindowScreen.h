#pragma once
// The real engine headless with a window manager on screen: the window fixtures mounted as the
// main table, the input hooks routed into the manager as the game routes them, every frame one
// update and one draw of the manager on a manual clock moved by a fixed frame time, and the
// frame read back before it is presented.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QS_FRAME_TIMER.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QS_IMAGE.h"
#include "engine/resources/QCStringTable.h"
#include "tests/gui/QCGuiTestFolder.h"
#include "tests/gui/QCTestWindow.h"
#include "tests/support/QORGuiTestFixture.h"
#include "tests/support/QCHeadlessEngine.h"
#include "tests/support/QCManualClock.h"
#include "tests/support/QORInputInjection.h"

class QCWindowScreen : public ::testing::Test {
protected:
    static constexpr uint32_t kBackground = 0xff444444;
    static constexpr uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kGrey = 0xff808080;
    static constexpr uint32_t kFrameMs = 100;

    void SetUp() override {
        engine = std::make_unique<QCHeadlessEngine>("window test");
        ASSERT_NE(QOR::gRenderer, nullptr);
        engine->Settings().updateCap = 0;
        engine->Settings().drawCap = 0;
        QOR::gFrameTimer->Reset(&QOR::gHooks.frameTime);
        folder = std::make_unique<QCGuiTestFolder>();
        folder->Copy("graphics/fixture_font.xml");
        folder->Copy("graphics/fixture_font.png");
        folder->Mount();
        QCTestWindow::Register();
        manager = std::make_unique<QCWindowManager>(&strings);
        manager->SetFallbackCreator(NoFallback);
        current = this;
        down.function = [](intptr_t code) { return int32_t(current->manager->OnKeyOrButtonDown(int32_t(code))); };
        up.function = [](intptr_t code) { return int32_t(current->manager->OnKeyOrButtonUp(int32_t(code))); };
        move.function = [](intptr_t) { return int32_t(current->manager->OnMouseMove()); };
        QOR::gHooks.onKeyDown = &down;
        QOR::gHooks.onKeyUp = &up;
        QOR::gHooks.onMouseMove = &move;
        engine->onUpdate = [this] { manager->Update(); };
        engine->onDraw = [this] {
            manager->Draw();
            if (readBack) QOR::gRenderer->ReadBackBuffer(frame);
            readBack = false;
        };
        // Away from every window of the fixtures.
        MoveTo(1010, 10);
    }

    void TearDown() override {
        QOR::gHooks.onKeyDown = QOR::gHooks.onKeyUp = QOR::gHooks.onMouseMove = nullptr;
        manager.reset();
        folder.reset();
        engine.reset();
        current = nullptr;
    }

    // Loads the string table from a workbook of the fixtures, as the game does from strings.xml.
    void LoadStrings(const char* resourceName) {
        pugi::xml_document* workbook = QOR::GetXml(resourceName);
        ASSERT_NE(workbook, nullptr);
        ASSERT_TRUE(strings.LoadDocument(*workbook));
        QOR::ReleaseData(workbook);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(kFrameMs);
            engine->StepFrames(1);
        }
    }
    // The next frame, as drawn.
    const QS_IMAGE& Frame() {
        frame = QS_IMAGE{};
        readBack = true;
        Step();
        EXPECT_EQ(frame.width, 1024);
        return frame;
    }
    uint32_t At(int x, int y) const { return frame.PixelARGB(x, y); }

    void MoveTo(int x, int y) {
        QOR::InjectMouseMove(x, y);
        Step();
    }
    void Click(int x, int y) {
        MoveTo(x, y);
        QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, x, y);
        Step();
        QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, x, y);
        Step();
    }

    // Where the run of pixels of that colour on row y (or column x) has its middle; -1 when the
    // row holds none.
    int MiddleOnRow(int y, uint32_t colour) const { return Middle(colour, y, true); }
    int MiddleOnColumn(int x, uint32_t colour) const { return Middle(colour, x, false); }

    static QCWindow* NoFallback(const pugi::xml_document&) { return nullptr; }

    QCManualClock clock;
    std::unique_ptr<QCHeadlessEngine> engine;
    std::unique_ptr<QCGuiTestFolder> folder;
    QCStringTable strings;
    std::unique_ptr<QCWindowManager> manager;
    QS_DELEGATE down, up, move;
    QS_IMAGE frame;
    bool readBack = false;
    static inline QCWindowScreen* current = nullptr;

private:
    int Middle(uint32_t colour, int line, bool row) const {
        const int length = row ? frame.width : frame.height;
        int first = -1, last = -1;
        for (int i = 0; i < length; ++i) {
            if (!SameColour(row ? frame.PixelARGB(i, line) : frame.PixelARGB(line, i), colour)) continue;
            if (first < 0) first = i;
            last = i;
        }
        return first < 0 ? -1 : (first + last + 1) / 2;
    }
};
