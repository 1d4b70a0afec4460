#include "game/gameplay/gcBot_ElementsFill.h"

#include "game/gameplay/gcSelectionTarget.h"

void gcBot_ElementsFill::Finish() {
    ReachEnd();
    // Scripted moves may start on blocked cells.
    if (process != nullptr) process->ApplySelection(tool, true);
    FireFinish();
}
