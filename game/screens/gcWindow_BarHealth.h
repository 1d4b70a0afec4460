#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/gui/QCWindow.h"

class QC_GUI_WLABEL;

// The hearts of the menu screens: how many the player has and the time until the next one comes
// back, refreshed once a second while open. A click anywhere on it explains the hearts.
class gcWindow_BarHealth : public QCWindow {
public:
    static constexpr const char* kTypeName = "GG_WINDOW_HEALTH";
    static constexpr int32_t kHeartsLabel = 1;
    static constexpr int32_t kCountdownLabel = 2;
    static constexpr const char* kFeedback = "FeedBack_Heart";

    ~gcWindow_BarHealth() override;
    // The countdown label's text is the string key of what it shows while no heart is refilling.
    void OnGuiLoaded(pugi::xml_node gui) override;
    void OnOpenBegin() override;
    void OnUpdate() override;
    void OnButton(int32_t controlId) override;

    // The current player's hearts and countdown into the labels; nothing without a player.
    void ShowHearts();

    float secondAccumulator = 0.0f;
    std::u16string fullText;
    QC_GUI_WLABEL* countdownLabel = nullptr;
    QC_GUI_WLABEL* heartsLabel = nullptr;

private:
    void CloseFeedback();
};
