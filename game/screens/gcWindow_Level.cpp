/*
 * Shows the levels of the current pack by borrowing that pack's own grid, and turns a click on a
 * tile into the start of a level. Opening points the grid's delegate and parent transform at this
 * window, and closing releases the pictures and gives the grid back. A click passes through a
 * chain of hooks: the fade opens, the game leaves the levels screen, then the chosen level starts.
 * The level's name is kept in the window because the start happens long after the click.
 */
#include "game/screens/gcWindow_Level.h"

#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QC_GUI_IMAGE.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/screens/gcPagesMarking.h"
#include "game/screens/gcPagesWindow.h"
#include "game/screens/gcWindowPattern.h"

namespace {
// A property that is absent counts as false, the same as one holding 0.
bool Flag(const QCPagesItem& item, const char* key) {
    const QCProperty* property = item.GetPropertyConst(key);
    return property && property->intValue != 0;
}

// The star image shows the filled star (the right half of its picture) or the empty one.
void ShowStar(QCPagesItem& item, int32_t controlId, bool earned) {
    if (!item.gui) return;
    auto* image = dynamic_cast<QC_GUI_IMAGE*>(item.gui->root->FindById(controlId));
    if (!image || !image->animation) return;
    const float u0 = earned ? 0.5f : 0.0f;
    QS_VERTEX* quad = image->animation->quad;
    // Corners 0 and 3 are the left edge of the quad, 1 and 2 the right one. An earned star samples
    // u from 0.5 to 1.0, an empty one from 0.0 to 0.5.
    quad[0].u = quad[3].u = u0;
    quad[1].u = quad[2].u = u0 + 0.5f;
    quad[0].v = quad[1].v = 0.0f;
    quad[2].v = quad[3].v = 1.0f;
}
}  // namespace

gcWindow_Level::~gcWindow_Level() { GiveGridBack(); }

void gcWindow_Level::LoadSettings(pugi::xml_node node) { settings.LoadXml(node); }

void gcWindow_Level::OnOpenBegin() {
    QCPack* pack = gcWindowPattern::CurrentPack();
    if (!pack) return;
    // A grid still held from an earlier opening is detached before the pointer is overwritten,
    // otherwise it would stay in guiBots.
    GiveGridBack();
    grid = &pack->levels;
    grid->delegate = this;
    grid->transform.parent = current;
    gcPagesWindow::SetTurning(*grid);
    if (settings.Find("gui_pagination")) {
        if (auto* control = dynamic_cast<QCGUI_PageNumber*>(gui->root->FindById(settings.GetInt("gui_pagination")))) {
            // A negative page means the grid has none yet, so the control keeps its own page.
            if (grid->currentPage >= 0) control->pagination.currentPage = grid->currentPage;
            control->UpdateArrows();
            grid->SetPageNumberControl(control);
        }
    }
    grid->AcquireResources();
    gcPagesWindow::ShowCurrentPageOnly(*grid, true);
    RefreshLevels();
    guiBots.Add(grid);
    // The pack's tiles may still be as another opening of this window left them.
    grid->SetAlpha(gui->root->alpha);
}

void gcWindow_Level::OnOpened() {
    if (!grid) return;
    gcPagesWindow::ShowCurrentPageOnly(*grid, false);
}

void gcWindow_Level::OnCloseBegin() {
    // The title closes even when no pack was current and there is no grid.
    gcWindowPattern::CloseIfOpen(manager, "Level_Title", false);
    if (!grid) return;
    gcPagesWindow::ShowCurrentPageOnly(*grid, true);
}

void gcWindow_Level::OnClosed() {
    // The pack's own pictures go once its levels are left; the grid takes them again from the
    // repository when they are shown next.
    if (grid) grid->ReleaseResources();
    // This comes after ReleaseResources because it clears the grid pointer, and before the purge.
    GiveGridBack();
    QOR::PurgeResources();
}

// Can be called repeatedly: the second call finds no grid and returns. Only the link to guiBots is
// undone, since the grid is a member of the pack and is not deleted here.
void gcWindow_Level::GiveGridBack() {
    if (!grid) return;
    guiBots.Detach(grid);
    grid = nullptr;
}

void gcWindow_Level::Refresh() { RefreshLevels(); }

void gcWindow_Level::OnButton(int32_t) {}

QCPagesItem* gcWindow_Level::CreateItem(pugi::xml_node node, int32_t index) { return new QCLevel(node, index); }

void gcWindow_Level::RefreshLevels() {
    if (!grid) return;
    gcPagesMarking marking;
    for (QCPagesItem* level : grid->items) {
        const bool open = Flag(*level, "is_open");
        const QCProperty* starsProperty = level->GetPropertyConst("stars");
        const int32_t stars = starsProperty ? starsProperty->intValue : 0;
        const QCPropertyMap& ids = level->properties;
        // One marking object lives through the whole loop and sees the tiles in grid order, open
        // and closed alike.
        marking.Visit(*level, open);
        level->SetControlVisible(ids.GetInt("gui_open"), open);
        level->SetControlVisible(ids.GetInt("gui_close"), !open);
        level->SetControlVisible(ids.GetInt("gui_active"), false);
        level->SetControlVisible(ids.GetInt("gui_number"), open);
        level->SetControlVisible(ids.GetInt("gui_completed"), stars > 0);
        gcPagesWindow::SetItemLabel(*level, ids.GetInt("gui_number"), ids.GetString("number"));
        const int32_t firstStar = ids.GetInt("gui_star");
        // The three star images have consecutive ids. With gui_star 10 and 2 stars, controls 10
        // and 11 are filled and 12 is empty.
        for (int32_t k = 0; k < 3; ++k) ShowStar(*level, firstStar + k, k < stars);
    }
}

// --- the level click

void gcWindow_Level::OnItemClicked(QCPagesItem* item) {
    if (!item) return;
    const bool open = Flag(*item, "is_open");
    if (open) gcPagesWindow::PlayClick();
    gcGame* game = gcWindowPattern::Game();
    if (!game) return;
    // Hearts are checked before the level's own state, so with none left outside the tutorial even
    // a closed tile brings up the question.
    if (!gcWindowPattern::InTutorialPack() && game->HeartCount() <= 0) {
        gcWindowPattern::Ask<&gcWindow_Level::OnHealthAnswer>(this, "confirm_health_is_empty");
        return;
    }
    if (!open) return;
    levelName = item->properties.GetString("name");
    QCWindow* fade = manager ? manager->FindLoaded(gcWindowPattern::kFadeWindow) : nullptr;
    if (!fade) {
        LeaveForLevel();
        return;
    }
    // The hook is set before the fade is opened, so its opening cannot be missed.
    fade->onOpened = QCWindow::Hook::Of<&gcWindow_Level::OnFadeOpened>(this);
    manager->Open(gcWindowPattern::kFadeWindow, false);
}

void gcWindow_Level::OnHealthAnswer(int32_t answer) {
    if (answer == 1) gcWindowPattern::Open(manager, "Shop");
}

void gcWindow_Level::OnFadeOpened() {
    // The hook works once: the fade window is shared, and a later opening for another purpose must
    // not start a level.
    if (QCWindow* fade = manager ? manager->FindLoaded(gcWindowPattern::kFadeWindow) : nullptr) fade->onOpened = {};
    LeaveForLevel();
}

void gcWindow_Level::LeaveForLevel() {
    if (gcGame* game = gcWindowPattern::Game()) game->LeaveLevelsScreen(OnBarClosed());
}

// Hooks are compared by value in StartChosenLevel, so both the setting and the search build the
// hook here and stay equal.
QCWindow::Hook gcWindow_Level::OnBarClosed() { return QCWindow::Hook::Of<&gcWindow_Level::StartChosenLevel>(this); }

void gcWindow_Level::StartChosenLevel() {
    gcGame* game = gcWindowPattern::Game();
    if (!game) return;
    game->StartLevel(levelName);
    gcWindowPattern::CloseIfOpen(manager, gcWindowPattern::kFadeWindow, false);
    game->ReleaseWindowPictures();
    QOR::PurgeResources();
    // The hook goes from the window that carried it, whichever of the bar's windows that was.
    if (!manager) return;
    for (QCWindow* window : manager->loaded) {
        // Left in place, the hook would start the level again the next time that window closed.
        if (window->onClosed == OnBarClosed()) window->onClosed = {};
    }
}
