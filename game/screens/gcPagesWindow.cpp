/*
 * Builds a paged grid at construction and hands it to the window's GUI bots, then completes it in
 * two steps: LoadExtra reads the grid's description and keeps a control id, and OnGuiLoaded later
 * uses that id to look the control up in the window's GUI. Items owned elsewhere come in through
 * Borrow, followed by one FinishBorrowing. The static helpers work on whatever window, grid or
 * item they are given.
 */
#include "game/screens/gcPagesWindow.h"

#include "engine/core/QORParse.h"
#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCPagesItem.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "game/app/gcCore.h"
#include "game/screens/gcWindowPattern.h"

gcPagesWindow::gcPagesWindow() : grid(new QCPages) {
    grid->delegate = this;
    grid->transform.parent = current;
    guiBots.Add(grid);
}

gcPagesWindow::~gcPagesWindow() {
    // This body runs before the base class lets go of its bots, so the grid is still alive here.
    for (QCPagesItem* item : borrowed_) grid->RemoveItem(item);
}

void gcPagesWindow::Borrow(QCPagesItem& item) {
    item.HandleMessage(QC_BASE::kSetParentTransform, 0, 0, 0, reinterpret_cast<intptr_t>(&grid->transform));
    grid->items.push_back(&item);
    borrowed_.push_back(&item);
}

void gcPagesWindow::FinishBorrowing() {
    // The count comes first because Borrow only appends to the list and leaves the paging
    // untouched.
    grid->UpdatePageCount();
    grid->ShowCurrentPageItems();
}

void gcPagesWindow::SetItemLabel(QCPagesItem& item, int32_t controlId, std::string_view text) {
    if (!item.gui || controlId == 0) return;
    if (auto* label = dynamic_cast<QC_GUI_WLABEL*>(item.gui->root->FindById(controlId))) label->SetTextUtf8(text);
}

void gcPagesWindow::PlayClick() {
    if (gcCore* core = gcWindowPattern::Core()) core->sounds.PlaySound("btnclick");
}

void gcPagesWindow::SetTurning(QCPages& pages) {
    pages.slide.enabled = gcWindowPattern::IsTouchPlatform();
    pages.pageNumberNavigation = true;
}

void gcPagesWindow::ShowCurrentPageOnly(QCPages& pages, bool only) {
    pages.currentPageOnly = only;
    pages.ShowCurrentPageItems();
}

void gcPagesWindow::LinkPageNumber(QCWindow& window, QCPages& pages, int32_t controlId) {
    if (controlId == 0) return;
    if (auto* control = dynamic_cast<QCGUI_PageNumber*>(window.gui->root->FindById(controlId))) pages.SetPageNumberControl(control);
}

void gcPagesWindow::LoadExtra(pugi::xml_node window) {
    const pugi::xml_node pages = window.child("pages");
    if (!pages) return;
    grid->LoadFromFile(pages.attribute("file").value());
    grid->transform.parent = current;
    SetTurning(*grid);
    // Only the id is kept here; without a "pages" child it stays 0, which LinkPageNumber takes as
    // no control.
    pageNumberId = QOR::ToInt(pages.attribute("gui").value());
}

void gcPagesWindow::OnGuiLoaded(pugi::xml_node) { LinkPageNumber(*this, *grid, pageNumberId); }

QCPagesItem* gcPagesWindow::CreateItem(pugi::xml_node node, int32_t index) {
    const gcCore* core = gcWindowPattern::Core();
    return new QCPagesItem(node, index, core ? &core->strings : nullptr);
}

void gcPagesWindow::OnButton(int32_t) {}
