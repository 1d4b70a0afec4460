#pragma once
#include <cstdint>

#include "engine/gui/QCWindow.h"

// The column beside the menu screens: the packs, the tutorial, the trophies, the options, the
// shop, the offerwall and a way back (from the levels to their packs, from the packs to the
// title). On a touch platform the way back shows only beside the levels screen. An edition
// without advertising has no offers: its column leaves the offerwall out and closes up.
class gcWindow_Sidebar : public QCWindow {
public:
    static constexpr const char* kTypeName = "WindowSidebar";
    static constexpr int32_t kPacks = 2;
    static constexpr int32_t kTrophies = 3;
    static constexpr int32_t kOptions = 4;
    static constexpr int32_t kBack = 5;
    static constexpr int32_t kShop = 6;
    static constexpr int32_t kTutorial = 8;
    static constexpr int32_t kOfferwall = 9;

    // The levels screen, when it is already loaded, shows and hides the way back as it opens and
    // closes.
    gcWindow_Sidebar();
    ~gcWindow_Sidebar() override;
    void OnGuiLoaded(pugi::xml_node gui) override;
    void OnOpenStarted() override;
    void OnButton(int32_t controlId) override;

    // Each title and screen of packs, levels, tutorial and trophies closes when open.
    void CloseMenuScreens(bool immediately);

private:
    void ShowBack();
    int32_t HideBack();
    void SetBackShown(bool shown);
    // The button goes; the buttons above it move down and those below it up by half the step
    // between places, and the panel holding them loses one step.
    void LeaveOut(int32_t controlId);
    bool IsOpen(const char* window);
    void Back();
    void BackToTitle();
};
