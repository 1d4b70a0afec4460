#pragma once
#include "engine/gui/QCWindow.h"

// A window whose description alone makes the screen; its buttons do nothing of their own.
class QCWindow_Simple : public QCWindow {
public:
    static constexpr const char* kTypeName = "G_WINDOW_SIMPLE";

    ~QCWindow_Simple() override;
    void OnButton(int32_t controlId) override;
};
