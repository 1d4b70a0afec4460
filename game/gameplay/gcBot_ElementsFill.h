#pragma once
#include "game/gameplay/gcBot_ElementsSelection.h"

// The scripted drag that ends as a release does: the selected run opens with the tool.
class gcBot_ElementsFill : public gcBot_ElementsSelection {
public:
    using gcBot_ElementsSelection::gcBot_ElementsSelection;

    // The selection reaches the end cell and is applied; then the finish function.
    void Finish() override;
};
