#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/core/QCPropertyMap.h"
#include "engine/gui/QCPages.h"
#include "engine/gui/QCWindow.h"

// "Levels": the current pack's own grid of levels, borrowed while the window is open, with the
// level number, stars and open, closed or next-to-play look of each tile. A click on an open
// level starts it behind the fade once the player's hearts allow it.
class gcWindow_Level : public QCWindow, public QIPagesDelegate {
public:
    static constexpr const char* kTypeName = "GG_WINDOW_LEVEL";

    // A window destroyed while open gives the grid back first: it is the pack's.
    ~gcWindow_Level() override;

    void LoadSettings(pugi::xml_node settings) override;
    void OnOpenBegin() override;
    void OnOpened() override;
    void OnCloseBegin() override;
    void OnClosed() override;
    void Refresh() override;
    void OnButton(int32_t controlId) override;

    QCPagesItem* CreateItem(pugi::xml_node node, int32_t index) override;
    void OnItemClicked(QCPagesItem* item) override;

    void RefreshLevels();

    QCPropertyMap settings;
    std::string levelName;
    QCPages* grid = nullptr;  // the current pack's, while open

private:
    void OnFadeOpened();
    // The continuation of the bar's close: the chosen level starts.
    QCWindow::Hook OnBarClosed();
    void OnHealthAnswer(int32_t answer);
    void LeaveForLevel();
    void StartChosenLevel();
    void GiveGridBack();
};
