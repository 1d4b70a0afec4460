#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/gui/QCWindow.h"

class QC_GUI_BUTTON5;
class QC_GUI_LISTBOX;

// The profiles: a list of the players' names with buttons to make a new player, delete the
// selected one (after a question naming it) and play as the selected one. Closing it goes back to
// the title.
class gcWindow_Players : public QCWindow {
public:
    static constexpr const char* kTypeName = "GG_WINDOW_PLAYERS";
    static constexpr const char* kDeleteQuestion = "Players_Confirm_Del";
    static constexpr int32_t kList = 4;
    static constexpr int32_t kNew = 5;
    static constexpr int32_t kDelete = 6;
    static constexpr int32_t kPlay = 8;

    ~gcWindow_Players() override;
    void OnGuiLoaded(pugi::xml_node gui) override;
    void OnOpenStarted() override;
    void OnClosed() override;
    void OnButton(int32_t controlId) override;

    // The players' names in the manager's order, as many as the list holds.
    void FillList();
    // The current player's row, or the first row without one.
    void SelectCurrentPlayer();
    // Delete and play need a selected row; a full list takes no new player.
    void UpdateButtons();

    QC_GUI_LISTBOX* list = nullptr;
    QC_GUI_BUTTON5* newButton = nullptr;
    QC_GUI_BUTTON5* deleteButton = nullptr;
    QC_GUI_BUTTON5* playButton = nullptr;

private:
    void OnNameEntered(int32_t accepted, const std::u16string& name);
    void OnDeleteAnswer(int32_t answer);
};
