/*
 * Builds the engine's global objects, drives the frame loop over them and takes them down again.
 * Init dereferences gSettings, so the settings must be in place before it runs. Run then starts
 * the sound thread and alternates UpdateFrame and DrawFrame until the running flag drops, while
 * RunOneFrame does a single such pass for a caller with its own loop. The frame time in gHooks and
 * the counters in gSettings link the two halves of a pass.
 */
#include "engine/shell/QORMainLoop.h"

#include <mutex>

#include "engine/core/QCPropertyMap.h"
#include "engine/core/QORResult.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/platform/QCInput.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QCSound.h"
#include "engine/platform/QCSoundManager.h"
#include "engine/platform/QORClock.h"
#include "engine/platform/QORMessageBox.h"
#include "engine/platform/QORMessagePump.h"
#include "engine/platform/QORProcess.h"
#include "engine/platform/QS_APP_SETTINGS.h"
#include "engine/platform/QS_FRAME_TIMER.h"
#include "engine/platform/QS_THREAD.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/shell/QORReleaseResourceHook.h"

namespace QOR {
namespace {
void FreeHook(QS_DELEGATE*& slot) {
    delete slot;
    slot = nullptr;
}
}  // namespace

void InstallMainHook(QS_DELEGATE::Function applicationMain) {
    gHooks.onMain = QS_DELEGATE::Create(applicationMain);
    gHooks.onClose = QS_DELEGATE::Create(DefaultCloseHook);
}

int32_t DefaultCloseHook(intptr_t) { ExitProcess(kInitFailed); }

// The settings object is static, so every call resets and returns the same one. The engine
// pointers are set to null without deleting anything, so whatever an earlier Init made has to be
// gone by then.
QS_APP_SETTINGS* InitEngineState() {
    static QS_APP_SETTINGS settings;
    settings = QS_APP_SETTINGS{};
    settings.updateTimer.Reset(nullptr);
    gInput = nullptr;
    gWindow = nullptr;
    gRenderer = nullptr;
    gFrameTimer = nullptr;
    gSoundManager = nullptr;
    gResources = nullptr;
    return &settings;
}

int32_t Init(const char* title) {
    KeepLargeBlocksApart();
    gSettings->title = title ? title : "";
    gInput = new QCInput;
    gWindow = new QCAppWindow;
    gWindow->width = gSettings->width;
    gWindow->height = gSettings->height;
    gWindow->Create(gSettings->title);
    gSettings->desktopWidth = gDesktopWidth;
    gSettings->desktopHeight = gDesktopHeight;
    gRenderer = new QCRenderer;
    gRenderer->InitDevice(0.1f, 0.0f, gWindow);
    gRenderer->SetMode(gSettings->width, gSettings->height, gSettings->fullscreen, gSettings->stretch);
    gFrameTimer = new QS_FRAME_TIMER;
    // The timer gets the address of the same frame time that DrawFrame adds up.
    gFrameTimer->Reset(&gHooks.frameTime);
    gSoundManager = new QCSoundManager;
    // A missing device is not fatal: the manager stays, and the sound thread skips its work while
    // no device is open.
    if (gSoundManager->Open() != kSuccess)
        ShowMessageBox(MessageKind::Warning, "Warning",
                       "No sound device has been detected. The game will continue without audio.");
    gResources = new QCResourceManager;
    gHooks.releaseResource = QS_DELEGATE::Create(ReleaseResourceHook);
    gHooks.runFrame = QS_DELEGATE::Create(RunOneFrame);
    // Comes last so that the game's own setup finds every engine object in place; its result is
    // Init's result.
    return QS_DELEGATE::Invoke(gHooks.onInit, 0);
}

void Run() {
    if (!gInput || !gRenderer) return;
    gSettings->soundThread = StartThread(SoundThreadMain, 0);
    gSettings->running = true;
    RaiseHook(gHooks.onStart);
    while (gSettings->running) {
        bool advanced = UpdateFrame() != 0;
        if (!gSettings->running) break;
        // A pass whose update only slept has no new frame time: drawing it would advance the
        // game a second time on the old one.
        if (advanced) DrawFrame();
    }
    RaiseHook(gHooks.onExit);
}

int32_t UpdateFrame() {
    if (!gSettings->WaitForUpdateSlot()) return 0;
    ++gSettings->updateCount;
    // The count already includes this update: if the 60th one finds updateTime at 1.0,
    // updatesPerSecond becomes 60 and counting restarts.
    if (gSettings->updateTime >= 1.0f) {
        gSettings->updatesPerSecond = gSettings->updateCount;
        gSettings->updateTime = 0.0f;
        gSettings->updateCount = 0;
    }
    gFrameTimer->Tick();
    RaiseHook(gHooks.onUpdate);
    // Keys age after the game's update and before new messages, so input that this pump brings is
    // not aged before the next onUpdate.
    gInput->AgeKeys();
    PumpMessages();
    return 1;
}

void DrawFrame() {
    gSettings->drawTime += gHooks.frameTime.load(std::memory_order_relaxed);
    // Spreads the draws over the second. With a cap of 50 and 9 draws made, 10 / 50 = 0.2, so the
    // pass is skipped while drawTime is below 0.2. Skipped passes still add their time above; a
    // cap of 0 means no limit.
    if (gSettings->drawCap != 0 &&
        static_cast<float>(gSettings->drawCount + 1) / static_cast<float>(gSettings->drawCap) > gSettings->drawTime)
        return;
    if (gRenderer->BeginFrame() != kSuccess) return;
    ++gSettings->drawCount;
    if (gSettings->drawTime >= 1.0f) {
        gSettings->drawsPerSecond = gSettings->drawCount;
        gSettings->drawTime = 0.0f;
        gSettings->drawCount = 0;
    }
    const int64_t presentedBefore = gRenderer->presentedFrames;
    RaiseHook(gHooks.onDraw);
    gRenderer->EndFrame();
    const bool presented = gRenderer->presentedFrames != presentedBefore;
    // The picture holds still after a change: what the change freed (the driver's work on the
    // states it drew for the first time, the objects of a screen left) goes back to the system.
    if (gSettings->lastFramePresented && !presented) ReturnFreedMemory();
    gSettings->lastFramePresented = presented;
}

int32_t RunOneFrame(intptr_t) {
    if (!gSettings->running) return kNotRunning;
    bool advanced = UpdateFrame() != 0;
    if (!gSettings->running) return kNotRunning;
    if (advanced) DrawFrame();
    return kSuccess;
}

int32_t Shutdown() {
    // The sound thread uses gSoundManager, so it must have ended before the manager goes. The
    // pointer is null when Run never started it.
    if (QS_THREAD* soundThread = gSettings->soundThread) {
        soundThread->StopAndJoin();
        soundThread->Unregister();
        gSettings->soundThread = nullptr;
    }
    delete gInput;
    gInput = nullptr;
    delete gRenderer;
    gRenderer = nullptr;
    delete gWindow;
    gWindow = nullptr;
    delete gFrameTimer;
    gFrameTimer = nullptr;
    if (gSoundManager) gSoundManager->Shutdown();
    gSoundManager = nullptr;
    delete gResources;
    gResources = nullptr;
    delete gCommandLine;
    gCommandLine = nullptr;
    FreeHook(gHooks.releaseResource);
    FreeHook(gHooks.runFrame);
    return kSuccess;
}

void SetFullscreen(bool fullscreen) {
    QS_APP_SETTINGS& settings = *gSettings;
    // The size and stretch are checked too, so a first call from another size still applies the
    // mode even when the fullscreen flag already matches.
    if (settings.width == 1024 && settings.height == 768 && settings.fullscreen == fullscreen && settings.stretch)
        return;
    settings.width = 1024;
    settings.height = 768;
    settings.fullscreen = fullscreen;
    settings.stretch = true;
    gWindow->SetMode(settings.width, settings.height, settings.fullscreen, settings.stretch);
    gRenderer->SetMode(settings.width, settings.height, settings.fullscreen, settings.stretch);
}

int32_t SoundThreadMain(intptr_t) {
    while (!StopRequested()) {
        if (gSoundManager && gSoundManager->HasOpenDevice()) {
            std::unique_lock lock(gSoundLock, std::try_to_lock);
            // Waits when another thread holds the lock, so the refill is delayed but not skipped.
            // The lock's scope ends before the sleep, which leaves others the pause to take it.
            if (!lock.owns_lock()) lock.lock();
            gSoundManager->UpdateSounds();
        }
        SleepMs(10);
    }
    return kThreadStopped;
}
}  // namespace QOR
