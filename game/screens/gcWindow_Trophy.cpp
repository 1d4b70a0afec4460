#include "game/screens/gcWindow_Trophy.h"

#include "engine/core/QORParse.h"
#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QCGuiContainer.h"
#include "game/app/gcCore.h"
#include "game/screens/gcPagesItem_Trophy.h"
#include "game/screens/gcWindowPattern.h"

gcWindow_Trophy::gcWindow_Trophy() : grid(new QCPages) {
    grid->delegate = this;
    grid->transform.parent = current;
    guiBots.Add(grid);
}

gcWindow_Trophy::~gcWindow_Trophy() = default;

void gcWindow_Trophy::LoadExtra(pugi::xml_node window) {
    const pugi::xml_node pages = window.child("pages");
    if (!pages) return;
    grid->LoadFromFile(pages.attribute("file").value());
    // Dragging turns the pages on touch screens; the page-number control turns them everywhere.
    grid->slide.enabled = gcWindowPattern::IsTouchPlatform();
    grid->pageNumberNavigation = true;
    pageNumberId = QOR::ToInt(pages.attribute("gui").value());
}

void gcWindow_Trophy::OnGuiLoaded(pugi::xml_node) {
    if (auto* control = dynamic_cast<QCGUI_PageNumber*>(gui->root->FindById(pageNumberId)))
        grid->SetPageNumberControl(control);
}

QCPagesItem* gcWindow_Trophy::CreateItem(pugi::xml_node node, int32_t index) {
    gcCore* core = gcWindowPattern::Core();
    return new gcPagesItem_Trophy(node, index, core ? &core->strings : nullptr);
}

void gcWindow_Trophy::ShowCurrentPageOnly(bool only) {
    grid->currentPageOnly = only;
    grid->ShowCurrentPageItems();
}

void gcWindow_Trophy::OnOpenBegin() {
    gcWindowPattern::Open(manager, "Trophy_Title");
    ShowCurrentPageOnly(true);
}

void gcWindow_Trophy::OnOpened() { ShowCurrentPageOnly(false); }

void gcWindow_Trophy::OnCloseBegin() { ShowCurrentPageOnly(true); }

void gcWindow_Trophy::OnClosed() { ShowCurrentPageOnly(false); }

void gcWindow_Trophy::Refresh() { grid->RefreshItems(); }

void gcWindow_Trophy::OnButton(int32_t) {}
