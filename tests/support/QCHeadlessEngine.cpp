/*
 * Brings the engine up for a test without a display or sound device and passes its draw and update
 * hooks on to std::function members. The hooks are plain functions that find the fixture through
 * gRunning, and the engine's state is global too, so only one fixture may live at a time.
 */
#include "tests/support/QCHeadlessEngine.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/core/QORResult.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/core/QS_DELEGATE.h"
#include "engine/shell/QORMainLoop.h"

namespace QOR::Test {
void UseHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
}

void SetSwapInterval(int interval) { SDL_GL_SetSwapInterval(interval); }

void RasteriseCornerOnly(int width, int height) {
    // The scissor test limits glClear as well as drawing.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width, height);
}

void FinishRendering() { glFinish(); }
}  // namespace QOR::Test

namespace {
QCHeadlessEngine* gRunning = nullptr;

int32_t CallDraw(intptr_t) {
    if (gRunning && gRunning->onDraw) gRunning->onDraw();
    return 0;
}

int32_t CallUpdate(intptr_t) {
    if (gRunning && gRunning->onUpdate) gRunning->onUpdate();
    return 0;
}

void Free(QS_DELEGATE*& slot) {
    delete slot;
    slot = nullptr;
}
}  // namespace

QCHeadlessEngine::QCHeadlessEngine(const char* title) {
    QOR::Test::UseHeadlessDrivers();
    gRunning = this;
    QOR::gSettings = QOR::InitEngineState();
    QOR::gHooks.onDraw = QS_DELEGATE::Create(CallDraw);
    QOR::gHooks.onUpdate = QS_DELEGATE::Create(CallUpdate);
    initResult_ = QOR::Init(title);
    // Init() returns an error when no init hook is installed, so the loop is released by hand.
    QOR::gSettings->running = true;
}

QCHeadlessEngine::~QCHeadlessEngine() {
    QOR::Shutdown();
    Free(QOR::gHooks.onDraw);
    Free(QOR::gHooks.onUpdate);
    // The hooks outlive the fixture; the reset keeps the last frame time from the next test.
    QOR::gHooks.frameTime = 0.0f;
    gRunning = nullptr;
}

int QCHeadlessEngine::StepFrames(int count) {
    int passes = 0;
    for (; passes < count; ++passes)
        if (QOR::RunOneFrame() != QOR::kSuccess) break;
    return passes;
}
