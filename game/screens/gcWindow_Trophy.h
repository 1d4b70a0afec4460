#pragma once
#include <pugixml.hpp>

#include <cstdint>

#include "engine/gui/QCPages.h"
#include "engine/gui/QCWindow.h"

// "Trophy": every trophy in a grid of gcPagesItem_Trophy. The description's child "pages" names
// the grid file ("file") and the page-number control that turns its pages ("gui"). Its title
// window "Trophy_Title" opens with it.
class gcWindow_Trophy : public QCWindow, public QIPagesDelegate {
public:
    static constexpr const char* kTypeName = "GG_WINDOW_TROPHY";

    gcWindow_Trophy();
    ~gcWindow_Trophy() override;

    void LoadExtra(pugi::xml_node window) override;
    void OnGuiLoaded(pugi::xml_node gui) override;
    QCPagesItem* CreateItem(pugi::xml_node node, int32_t index) override;
    void OnOpenBegin() override;
    void OnOpened() override;
    void OnCloseBegin() override;
    void OnClosed() override;
    void Refresh() override;
    void OnButton(int32_t controlId) override;

    QCPages* grid;  // owned by guiBots
    int32_t pageNumberId = 0;
};
