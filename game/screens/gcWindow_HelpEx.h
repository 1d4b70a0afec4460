#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string_view>

#include "engine/core/QCPropertyMap.h"
#include "game/screens/gcWindow_Help.h"

// A help window that links to the others: its settings name the buttons that lead to "Help",
// "Help_Solving", "Help_Gameplay", "Help_TipsTricks" and back to "Options". In the window named
// "Help_Solving" a click on a page starts the tutorial.
class gcWindow_HelpEx : public gcWindow_Help {
public:
    static constexpr const char* kTypeName = "TWindow_HelpEx";

    void LoadSettings(pugi::xml_node settings) override;
    void OnButton(int32_t controlId) override;
    void OnItemClicked(QCPagesItem* item) override;

    QCPropertyMap settings;

private:
    // The settings key holds the id (a key that is absent matches nothing).
    bool Names(std::string_view key, int32_t controlId) const;
    void SwitchTo(std::string_view name);
    // Behind the fade: the level menu and the title go, and the tutorial packs come.
    void ShowTutorialPacks();
};
