#pragma once
#include <cstdint>

// The game's entry and the bodies of the ten application hooks it installs. While the loading
// screen runs (state 0) the hooks serve it; once it is done (state 1) they serve the game.
extern uint8_t gcAppState;

// The process's main function: installs the hooks, starts the engine and runs the loop. 100500
// after a normal end, -100500 when the engine's initialisation failed or the game refused to start.
int32_t gcMain(intptr_t);
// gcMain's first steps: the engine's settings record and the ten hook records (state 0).
void gcInstallHooks();

int32_t gcOnUpdate(intptr_t);
int32_t gcOnInit(intptr_t);
int32_t gcOnDraw(intptr_t);
void gcOnFirstFrame();
int32_t gcOnKeyDown(intptr_t code);
int32_t gcOnKeyUp(intptr_t code);
int32_t gcOnMouseMove(intptr_t);
int32_t gcOnClose(intptr_t);
int32_t gcOnFocusLost(intptr_t);
int32_t gcOnFocusGained(intptr_t);
int32_t gcOnExit(intptr_t);
