#pragma once
#include <cstdint>

#include "engine/gui/QCWindow.h"

// The main menu: play, options and exit. Its greeting window lies over it while it is open.
// Without a player, play and options first ask for the first player's name.
class gcWindow_Title : public QCWindow {
public:
    static constexpr const char* kTypeName = "GG_WINDOW_TITLE";
    static constexpr const char* kGreeting = "Title_Top";
    static constexpr int32_t kPlay = 1;
    static constexpr int32_t kOptions = 2;
    static constexpr int32_t kExit = 3;

    ~gcWindow_Title() override;
    void OnOpenBegin() override;
    void OnCloseBegin() override;
    void OnButton(int32_t controlId) override;

private:
    void Play();
    void ToPacks();
    void OpenOptions();
    void OnExitAnswer(int32_t answer);
};
