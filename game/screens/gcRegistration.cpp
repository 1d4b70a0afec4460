// The game registers itself with the engine before main runs: its main function puts the
// screens' window classes in place and then starts the game. This file holds nothing else, so
// that only the game's executable (which keeps every object of the game) carries it.
#include "engine/shell/QORMainLoop.h"
#include "game/app/gcMain.h"
#include "game/screens/gcScreens.h"

namespace {
int32_t MainWithScreens(intptr_t value) {
    gcRegisterScreens();
    return gcMain(value);
}

[[maybe_unused]] const bool gRegistered = (QOR::InstallMainHook(&MainWithScreens), true);
}  // namespace
