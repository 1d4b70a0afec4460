#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/gui/QCPages.h"
#include "engine/gui/QCWindow.h"

// A window with a paged grid of its own (help pages, packs): the grid description is the
// resource named by the "pages" child's "file", the grid hangs on the window's transform, and the
// page-number control of the window named by the child's "gui" turns its pages. The grid is a bot
// of the window's GUI bots, which own it; it is updated, drawn and fed with the window.
class gcPagesWindow : public QCWindow, public QIPagesDelegate {
public:
    gcPagesWindow();
    // Borrowed items leave the grid before it deletes the items it owns.
    ~gcPagesWindow() override;

    void LoadExtra(pugi::xml_node window) override;
    void OnGuiLoaded(pugi::xml_node gui) override;
    // A plain item with its labels localised.
    QCPagesItem* CreateItem(pugi::xml_node node, int32_t index) override;
    void OnButton(int32_t controlId) override;

    // Drags turn pages on a touch platform only; the page-number control turns them everywhere.
    static void SetTurning(QCPages& grid);
    // While a window opens or closes only the grid's current page shows; fully open, the
    // neighbouring pages are there for a drag.
    static void ShowCurrentPageOnly(QCPages& grid, bool only);
    // The window's page-number control of that id joins the grid; nothing without one.
    static void LinkPageNumber(QCWindow& window, QCPages& grid, int32_t controlId);

    // The label of that id in the item's own GUI gets the text; nothing without one.
    static void SetItemLabel(QCPagesItem& item, int32_t controlId, std::string_view text);
    // "btnclick" of the sounds, the click of every grid item.
    static void PlayClick();

    // The item joins the grid as its last one without becoming the grid's; the page count and
    // the page's items follow once all are in (FinishBorrowing).
    void Borrow(QCPagesItem& item);
    void FinishBorrowing();

    QCPages* grid = nullptr;
    int32_t pageNumberId = 0;

private:
    std::vector<QCPagesItem*> borrowed_;
};
