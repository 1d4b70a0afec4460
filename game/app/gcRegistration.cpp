// The game registers itself with the engine before main runs. This file holds nothing else, so
// that only the game's executable (which keeps every object of the game) carries it.
#include "engine/shell/QORMainLoop.h"
#include "game/app/gcMain.h"

namespace {
[[maybe_unused]] const bool gRegistered = (QOR::InstallMainHook(&gcMain), true);
}  // namespace
