#pragma once
#include <cstdint>

#include "engine/gui/QCWindow.h"

// The menu over a paused level: resume, restart or leave it (each after a question that costs a
// heart), the options and the shop.
class gcWindow_GameMenu : public QCWindow {
public:
    static constexpr const char* kTypeName = "TWindow_GameMenu";
    static constexpr int32_t kResume = 1;
    static constexpr int32_t kRestart = 2;
    static constexpr int32_t kLeave = 3;
    static constexpr int32_t kOptions = 4;
    static constexpr int32_t kShop = 5;

    ~gcWindow_GameMenu() override;
    void OnOpenBegin() override;
    // Restarting needs a heart, but a lesson of the tutorial restarts for free.
    void OnOpenStarted() override;
    void OnButton(int32_t controlId) override;

private:
    void OnRestartAnswer(int32_t answer);
    void OnLeaveAnswer(int32_t answer);
    void LeaveToLevels();
};
