/*
 * Pauses the level as the menu opens and turns its buttons into gameplay commands, questions or
 * other windows. Restart and leave act only in their answer methods, so the click itself changes
 * nothing in the level. The tutorial pack uses its own question texts and keeps restart enabled
 * without hearts.
 */
#include "game/screens/gcWindow_GameMenu.h"

#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/gui/QCGuiContainer.h"
#include "game/app/gcGame.h"
#include "game/app/gcPlayer.h"
#include "game/screens/gcWindowPattern.h"

gcWindow_GameMenu::~gcWindow_GameMenu() = default;

void gcWindow_GameMenu::OnOpenBegin() { gcWindowPattern::ExecuteCommand("gameplay::pause"); }

void gcWindow_GameMenu::OnOpenStarted() {
    auto* restart = dynamic_cast<QC_GUI_BUTTON5*>(gui->root->FindById(kRestart));
    if (!restart) return;
    const gcPlayer* player = gcWindowPattern::CurrentPlayer();
    // Without a player only the tutorial pack enables restart. With one, hearts 1 or more enable
    // it, and 0 disables it outside the tutorial.
    const bool allowed = (player && player->hearts.count >= 1) || gcWindowPattern::InTutorialPack();
    restart->SetEnabled(allowed ? 1 : 0);
}

void gcWindow_GameMenu::OnButton(int32_t controlId) {
    const bool tutorial = gcWindowPattern::InTutorialPack();
    switch (controlId) {
        case kResume:
            gcWindowPattern::CloseSelf(*this);
            gcWindowPattern::ExecuteCommand("gameplay::resume");
            break;
        case kRestart:
            gcWindowPattern::Ask<&gcWindow_GameMenu::OnRestartAnswer>(
                this, tutorial ? "Confirm_Restart_Level_Tutor" : "Confirm_Restart_Level");
            break;
        case kLeave:
            gcWindowPattern::Ask<&gcWindow_GameMenu::OnLeaveAnswer>(this, tutorial ? "Confirm_Close_Lvl_Tutor" : "Confirm_Close_Lvl");
            break;
        case kOptions: gcWindowPattern::Open(manager, "Options"); break;
        case kShop: gcWindowPattern::Open(manager, "Shop"); break;
        default: break;
    }
}

void gcWindow_GameMenu::OnRestartAnswer(int32_t answer) {
    // Any answer but 1 returns before a heart is spent or the menu is closed.
    if (answer != 1) return;
    if (gcGame* game = gcWindowPattern::Game()) game->Players().SpendHeart();
    gcWindowPattern::ExecuteCommand("gameplay::restart");
    gcWindowPattern::CloseSelf(*this);
}

void gcWindow_GameMenu::OnLeaveAnswer(int32_t answer) {
    if (answer != 1) return;
    if (gcGame* game = gcWindowPattern::Game()) game->Players().SpendHeart();
    // The rest of leaving is handed over as a continuation: LeaveToLevels closes this menu and
    // asks the game for the levels.
    gcWindowPattern::ChangeScreens<&gcWindow_GameMenu::LeaveToLevels>(this);
    if (gcWindowPattern::EditionFlag("free")) gcWindowPattern::OnAdEvent("from_game_to_menu");
}

void gcWindow_GameMenu::LeaveToLevels() {
    gcWindowPattern::CloseSelf(*this);
    if (gcGame* game = gcWindowPattern::Game()) game->ShowLevels(true);
}
