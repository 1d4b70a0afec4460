/*
 * Shows the trophies in a paged grid, whose tiles it builds as the grid's delegate. LoadExtra must
 * run before OnGuiLoaded, because it reads the id by which the page-number control is then found.
 * The limit to the current page is switched on when opening or closing begins and off again when
 * it ends.
 */
#include "game/screens/gcWindow_Trophy.h"

#include "engine/core/QORParse.h"
#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QCGuiContainer.h"
#include "game/app/gcCore.h"
#include "game/screens/gcPagesItem_Trophy.h"
#include "game/screens/gcPagesWindow.h"
#include "game/screens/gcWindowPattern.h"

gcWindow_Trophy::gcWindow_Trophy() : grid(new QCPages) {
    // The delegate is set before the grid file is loaded, since CreateItem supplies the tiles.
    grid->delegate = this;
    grid->transform.parent = current;
    guiBots.Add(grid);
}

gcWindow_Trophy::~gcWindow_Trophy() = default;

void gcWindow_Trophy::LoadExtra(pugi::xml_node window) {
    const pugi::xml_node pages = window.child("pages");
    if (!pages) return;
    grid->LoadFromFile(pages.attribute("file").value());
    gcPagesWindow::SetTurning(*grid);
    pageNumberId = QOR::ToInt(pages.attribute("gui").value());
}

void gcWindow_Trophy::OnGuiLoaded(pugi::xml_node) {
    // If the id leads to a control of another type, the grid is left without a page-number
    // control.
    if (auto* control = dynamic_cast<QCGUI_PageNumber*>(gui->root->FindById(pageNumberId)))
        grid->SetPageNumberControl(control);
}

QCPagesItem* gcWindow_Trophy::CreateItem(pugi::xml_node node, int32_t index) {
    gcCore* core = gcWindowPattern::Core();
    return new gcPagesItem_Trophy(node, index, core ? &core->strings : nullptr);
}

void gcWindow_Trophy::OnOpenBegin() {
    gcWindowPattern::Open(manager, "Trophy_Title");
    gcPagesWindow::ShowCurrentPageOnly(*grid, true);
}

void gcWindow_Trophy::OnOpened() { gcPagesWindow::ShowCurrentPageOnly(*grid, false); }

void gcWindow_Trophy::OnCloseBegin() { gcPagesWindow::ShowCurrentPageOnly(*grid, true); }

void gcWindow_Trophy::OnClosed() { gcPagesWindow::ShowCurrentPageOnly(*grid, false); }

void gcWindow_Trophy::Refresh() { grid->RefreshItems(); }

void gcWindow_Trophy::OnButton(int32_t) {}
