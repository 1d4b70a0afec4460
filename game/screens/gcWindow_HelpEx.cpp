/*
 * Matches a pressed button against ids read from the settings and replaces this window with the
 * one linked to it. OnButton does not call the base version, so closing depends on the settings
 * too: "gui_close" leads to "Options".
 */
#include "game/screens/gcWindow_HelpEx.h"

#include "game/app/gcGame.h"
#include "game/screens/gcWindowPattern.h"

void gcWindow_HelpEx::LoadSettings(pugi::xml_node node) { settings.LoadXml(node); }

bool gcWindow_HelpEx::Names(std::string_view key, int32_t controlId) const {
    // Find comes first so that an absent key cannot match through whatever number GetInt gives for
    // it.
    return settings.Find(key) && settings.GetInt(key) == controlId;
}

void gcWindow_HelpEx::SwitchTo(std::string_view name) {
    gcWindowPattern::CloseSelf(*this);
    gcWindowPattern::Open(manager, name);
}

void gcWindow_HelpEx::OnButton(int32_t controlId) {
    // The first match wins if two keys hold the same id.
    if (Names("gui_solving", controlId)) {
        SwitchTo("Help_Solving");
    } else if (Names("gui_gameplay", controlId)) {
        SwitchTo("Help_Gameplay");
    } else if (Names("gui_tips", controlId)) {
        SwitchTo("Help_TipsTricks");
    } else if (Names("gui_close", controlId)) {
        SwitchTo("Options");
    } else if (Names("gui_back", controlId)) {
        SwitchTo("Help");
    }
}

void gcWindow_HelpEx::OnItemClicked(QCPagesItem*) {
    if (name == "Help_Solving") gcWindowPattern::ChangeScreens<&gcWindow_HelpEx::ShowTutorialPacks>(this);
}

void gcWindow_HelpEx::ShowTutorialPacks() {
    gcWindowPattern::CloseIfOpen(manager, "GP_Menu", true);
    gcWindowPattern::CloseIfOpen(manager, "Title", true);
    gcWindowPattern::CloseSelf(*this);
    if (gcGame* game = gcWindowPattern::Game()) game->ShowTutorialPacks();
}
