#pragma once

// Puts every window class of the screens where the window manager finds it: the types of the
// engine's registry and the slots of the game's window factory. Called once at start-up, before
// the game loads its scene list; calling it again changes nothing.
void gcRegisterScreens();
