#pragma once
#include <cstdint>

#include "engine/core/QS_DELEGATE.h"

struct QS_APP_SETTINGS;

// The engine's process shell: the objects it owns and its life from Init to Shutdown.
namespace QOR {
void InstallMainHook(QS_DELEGATE::Function applicationMain);
int32_t DefaultCloseHook(intptr_t);
QS_APP_SETTINGS* InitEngineState();

int32_t Init(const char* title);
void Run();
int32_t UpdateFrame();
void DrawFrame();
int32_t RunOneFrame(intptr_t = 0);
int32_t Shutdown();
void SetFullscreen(bool fullscreen);
// The sound-streaming thread: refills the playing sounds every 10 ms until asked to stop.
int32_t SoundThreadMain(intptr_t);
}  // namespace QOR
