/*
 * Closes the window on button 2 and ignores other ids.
 */
#include "game/screens/gcWindow_Help.h"

#include "game/screens/gcWindowPattern.h"

void gcWindow_Help::OnButton(int32_t controlId) {
    if (controlId == kClose) gcWindowPattern::CloseSelf(*this);
}
