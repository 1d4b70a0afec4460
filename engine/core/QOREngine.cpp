/*
 * Defines the engine's shared objects, null or empty at start; the sound lock is recursive, so its
 * holder may lock it again.
 */
#include "engine/core/QOREngine.h"

namespace QOR {
QS_APP_SETTINGS* gSettings = nullptr;
QCInput* gInput = nullptr;
QCAppWindow* gWindow = nullptr;
QCRenderer* gRenderer = nullptr;
QS_FRAME_TIMER* gFrameTimer = nullptr;
QCSoundManager* gSoundManager = nullptr;
QCResourceManager* gResources = nullptr;
QCPropertyMap* gCommandLine = nullptr;
QC_LOADER* gLoader = nullptr;
std::vector<QS_THREAD*> gThreads;
std::recursive_mutex gSoundLock;
}  // namespace QOR
