#pragma once
#include <pugixml.hpp>

#include "game/screens/gcPagesWindow.h"

// "Tutorial": the packs of the tutorial group as tiles; a click opens the pack's levels.
class gcWindow_PackTutorial : public gcPagesWindow {
public:
    static constexpr const char* kTypeName = "TWindow_PackTutorial";

    void LoadExtra(pugi::xml_node window) override;
    void OnOpenBegin() override;
    void OnOpened() override;
    void OnCloseBegin() override;
    void OnItemClicked(QCPagesItem* item) override;
};
