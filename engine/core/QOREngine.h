#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/core/QS_APP_SETTINGS.h"

class QCAppWindow;
class QCInput;
class QCPropertyMap;
class QCRenderer;
class QCResourceManager;
class QCSoundManager;
class QC_LOADER;
struct QS_THREAD;

// The engine's process shell: the objects it owns and its life from Init to Shutdown.
namespace QOR {
extern QS_APP_SETTINGS* gSettings;
extern QCInput* gInput;
extern QCAppWindow* gWindow;
extern QCRenderer* gRenderer;
extern QS_FRAME_TIMER* gFrameTimer;
extern QCSoundManager* gSoundManager;
extern QCResourceManager* gResources;
extern QCPropertyMap* gCommandLine;
extern QC_LOADER* gLoader;
extern std::vector<QS_THREAD*> gThreads;
extern std::recursive_mutex gSoundLock;

// Builds gCommandLine from the program's arguments (argument 0 included).
void ParseCommandLine(int argc, const char* const* argv);
// The body of main(): command line, then the onMain hook's result (-108 when none).
int32_t RunMain(int argc, const char* const* argv);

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
int32_t ReleaseResourceHook(intptr_t data);
// The sound-streaming thread: refills the playing sounds every 10 ms until asked to stop.
int32_t SoundThreadMain(intptr_t);
}  // namespace QOR
