/*
 * Switches between the menu screens: a button first closes the ones that are open, then opens its
 * target through the window manager or asks the game to show it. Options, shop and offerwall open
 * without closing anything. The levels window calls ShowBack and HideBack through its hooks, and
 * both end in SetBackShown, which acts on touch platforms alone. Removing the offerwall button
 * waits until the controls are loaded, since LeaveOut edits their tree.
 */
#include "game/screens/gcWindow_Sidebar.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/gui/QC_GUI_PANEL9.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/screens/gcWindowPattern.h"

namespace {
constexpr const char* kMenuScreens[] = {"Pack_Title", "Packs",    "Level_Title", "Levels",
                                        "Tutorial_Title", "Tutorial", "Trophy_Title", "Trophy"};
}  // namespace

gcWindow_Sidebar::gcWindow_Sidebar() {
    gcCore* core = gcWindowPattern::Core();
    QCWindow* levels = core ? core->windows.FindLoaded("Levels") : nullptr;
    if (!levels) return;
    // Assigning the hooks replaces the ones the levels window held before, so another user of them
    // would cut this column off.
    levels->onOpenStarted = QCWindow::Hook::Of<&gcWindow_Sidebar::ShowBack>(this);
    levels->onCloseStarted = QCWindow::CloseStartedHook::Of<&gcWindow_Sidebar::HideBack>(this);
}

gcWindow_Sidebar::~gcWindow_Sidebar() = default;

void gcWindow_Sidebar::ShowBack() { SetBackShown(true); }

int32_t gcWindow_Sidebar::HideBack() {
    SetBackShown(false);
    return kCloseStarted;
}

void gcWindow_Sidebar::SetBackShown(bool shown) {
    QC_GUI_OBJECT* back = gui->root->FindById(kBack);
    if (!back || !gcWindowPattern::IsTouchPlatform()) return;
    back->SetEnabled(shown ? 1 : 0);
    back->SetVisible(shown ? 1 : 0);
}

void gcWindow_Sidebar::OnGuiLoaded(pugi::xml_node) {
    // Offers come only from the advertising networks the edition names.
    if (gcApplication::Get().edition.GetString("ad").empty()) LeaveOut(kOfferwall);
}

// Closes the gap evenly about the middle: with buttons at 0, 100, 200 and 300 and the one at 200
// taken out, the step is 100 and the others land on 50, 150 and 250.
void gcWindow_Sidebar::LeaveOut(int32_t controlId) {
    QC_GUI_OBJECT* button = gui->root->FindById(controlId);
    QC_GUI_OBJECT* column = button ? button->parent : nullptr;
    if (!column) return;
    const float place = button->transform.position.y;
    float step = 0.0f;
    for (const QC_GUI_OBJECT* other : column->children) {
        const float distance = std::fabs(other->transform.position.y - place);
        // Controls at the same height say nothing about the spacing and are passed over. With no
        // other height in the column the step stays 0, so nothing moves and the panel keeps its
        // size.
        if (other != button && distance > 0.0f && (step == 0.0f || distance < step)) step = distance;
    }
    // The button leaves the column before it is deleted, and the depth lists are rebuilt after, so
    // that none of them keeps a pointer to it.
    column->children.erase(std::find(column->children.begin(), column->children.end(), button));
    delete button;
    gui->RebuildDepthLists();
    for (QC_GUI_OBJECT* other : column->children)
        other->transform.position.y += other->transform.position.y < place ? step / 2.0f : -step / 2.0f;
    if (auto* panel = dynamic_cast<QC_GUI_PANEL9*>(column))
        panel->SetSize(static_cast<int32_t>(panel->width), static_cast<int32_t>(panel->height - step));
}

void gcWindow_Sidebar::OnOpenStarted() { SetBackShown(false); }

bool gcWindow_Sidebar::IsOpen(const char* window) { return manager && manager->FindOpen(window); }

void gcWindow_Sidebar::CloseMenuScreens(bool immediately) {
    for (const char* screen : kMenuScreens) gcWindowPattern::CloseIfOpen(manager, screen, immediately);
}

void gcWindow_Sidebar::OnButton(int32_t controlId) {
    gcGame* game = gcWindowPattern::Game();
    switch (controlId) {
        case kPacks:
            if (IsOpen("Packs")) break;
            // Asked before the screens are closed, because afterwards Levels may no longer count
            // as open.
            if (gcWindowPattern::EditionFlag("free") && IsOpen("Levels")) gcWindowPattern::OnAdEvent("from_levels_to_packs");
            CloseMenuScreens(false);
            gcWindowPattern::Open(manager, "Packs");
            break;
        case kTrophies:
            if (IsOpen("Trophy")) break;
            CloseMenuScreens(false);
            if (game) game->ShowTrophies();
            break;
        case kOptions: gcWindowPattern::Open(manager, "Options"); break;
        case kBack: Back(); break;
        case kShop: gcWindowPattern::Open(manager, "Shop"); break;
        case kTutorial:
            if (IsOpen("Tutorial")) break;
            CloseMenuScreens(false);
            if (game) game->ShowTutorialPacks();
            break;
        case kOfferwall: gcWindowPattern::Open(manager, "Offerwall"); break;
        default: break;
    }
}

void gcWindow_Sidebar::Back() {
    if (IsOpen("Levels")) {
        gcWindowPattern::CloseIfOpen(manager, "Levels", false);
        gcWindowPattern::Open(manager, gcWindowPattern::InTutorialPack() ? "Tutorial" : "Packs");
    } else if (!gcWindowPattern::IsTouchPlatform()) {
        // With the levels closed, a touch platform does nothing here; elsewhere the way back leads
        // to the title.
        gcWindowPattern::ChangeScreens<&gcWindow_Sidebar::BackToTitle>(this);
    }
}

void gcWindow_Sidebar::BackToTitle() {
    CloseMenuScreens(true);
    if (gcGame* game = gcWindowPattern::Game()) game->CloseMenuBar();
    gcWindowPattern::Open(manager, "Title");
}
