// The engine's sample application: it registers itself before main like a game does, opens the
// window, runs the rate-capped loop and ends when the window is closed (or Escape is pressed).
// Options: -fail_init (initialisation reports failure), -default_close (keeps the engine's own
// close hook, which ends the process at once).
#include <cstdio>

#include "engine/core/QCPropertyMap.h"
#include "engine/core/QORResult.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QS_APP_SETTINGS.h"
#include "engine/platform/QS_FRAME_TIMER.h"
#include "engine/shell/QORMainLoop.h"

namespace {
constexpr int32_t kEscape = 27;

bool Option(const char* name) {
    return QOR::gCommandLine && QOR::gCommandLine->Find(name) != nullptr;
}

int32_t OnInit(intptr_t) { return Option("fail_init") ? QOR::kFailed : QOR::kSuccess; }

int32_t OnStart(intptr_t) {
    std::puts("sample: running");
    std::fflush(stdout);
    return 0;
}

int32_t OnClose(intptr_t) {
    QOR::gSettings->running = false;
    return 0;
}

int32_t OnKeyDown(intptr_t code) {
    if (code == kEscape) QOR::gSettings->running = false;
    return 0;
}

QS_DELEGATE** const kOwnHooks[] = {&QOR::gHooks.onInit, &QOR::gHooks.onStart, &QOR::gHooks.onKeyDown,
                                   &QOR::gHooks.onExit};

int32_t OnExit(intptr_t) {
    for (QS_DELEGATE** slot : kOwnHooks) {
        delete *slot;
        *slot = nullptr;
    }
    QOR::Shutdown();
    return 0;
}

int32_t SampleMain(intptr_t) {
    QOR::gSettings = QOR::InitEngineState();
    QOR::gSettings->updateCap = 60;
    QOR::gSettings->drawCap = 60;
    QOR::gHooks.onInit = QS_DELEGATE::Create(OnInit);
    QOR::gHooks.onStart = QS_DELEGATE::Create(OnStart);
    QOR::gHooks.onKeyDown = QS_DELEGATE::Create(OnKeyDown);
    QOR::gHooks.onExit = QS_DELEGATE::Create(OnExit);
    if (!Option("default_close")) QOR::gHooks.onClose->function = OnClose;
    if (QOR::Init("Sample") < 0) return QOR::kInitFailed;
    QOR::gFrameTimer->maxDeltaSeconds = 1.0f / 30.0f;
    QOR::gRenderer->clearColour = 0xff444444;
    QOR::Run();
    return QOR::kNormalEnd;
}

const bool gRegistered = (QOR::InstallMainHook(SampleMain), true);
}  // namespace
