#pragma once

#include "game/screens/gcPagesWindow.h"

// A help window: pages of pictures and texts turned by the page-number control; button 2 closes
// it.
class gcWindow_Help : public gcPagesWindow {
public:
    static constexpr const char* kTypeName = "GG_WINDOW_HELP";
    static constexpr int32_t kClose = 2;

    void OnButton(int32_t controlId) override;
};
