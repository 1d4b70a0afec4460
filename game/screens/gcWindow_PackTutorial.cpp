/*
 * Fills a paged grid with the packs of the tutorial group and turns a click on a tile into the
 * levels of that pack. The packs are borrowed while the window loads, and FinishBorrowing ends
 * that step after the last one. The title window opens and closes together with this one.
 */
#include "game/screens/gcWindow_PackTutorial.h"

#include "engine/services/QCPackManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/screens/gcWindowPattern.h"

namespace {
constexpr const char* kTitle = "Tutorial_Title";
}  // namespace

void gcWindow_PackTutorial::LoadExtra(pugi::xml_node window) {
    gcPagesWindow::LoadExtra(window);
    gcCore* core = gcWindowPattern::Core();
    if (!core) return;
    for (QCPack& pack : core->packs.GetGroup(QCPackManager::kTutorialGroup)) Borrow(pack);
    FinishBorrowing();
}

void gcWindow_PackTutorial::OnOpenBegin() { gcWindowPattern::Open(manager, kTitle); }

void gcWindow_PackTutorial::OnOpened() {
    ShowCurrentPageOnly(*grid, false);
}

void gcWindow_PackTutorial::OnCloseBegin() {
    ShowCurrentPageOnly(*grid, true);
    gcWindowPattern::CloseIfOpen(manager, kTitle, false);
}

void gcWindow_PackTutorial::OnItemClicked(QCPagesItem* item) {
    gcCore* core = gcWindowPattern::Core();
    if (!core || !item) return;
    const std::string& name = item->properties.GetString("name");
    // The ordinary group is searched first, so a name found in both groups opens the ordinary
    // pack.
    QCPack* pack = core->packs.FindPack(name, QCPackManager::kOrdinaryGroup);
    if (!pack) pack = core->packs.FindPack(name, QCPackManager::kTutorialGroup);
    if (!pack) return;
    gcWindowPattern::CloseSelf(*this);
    // ShowLevels is not given the pack, so the pack is made current before the call.
    core->packs.currentPack = pack;
    if (core->game) core->game->ShowLevels(false);
    PlayClick();
}
