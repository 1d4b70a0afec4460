/*
 * Runs the main menu's buttons and makes sure there is a player before play or options go on.
 * Without one, the name entry receives the same method that would otherwise be called directly, so
 * both ways continue alike. The greeting window is opened and closed along with this one.
 */
#include "game/screens/gcWindow_Title.h"

#include "engine/platform/QS_APP_SETTINGS.h"
#include "game/app/gcGame.h"
#include "game/screens/gcNameEntry.h"
#include "game/screens/gcWindowPattern.h"

gcWindow_Title::~gcWindow_Title() = default;

void gcWindow_Title::OnOpenBegin() { gcWindowPattern::Open(manager, kGreeting); }

void gcWindow_Title::OnCloseBegin() { gcWindowPattern::CloseIfOpen(manager, kGreeting, true); }

void gcWindow_Title::OnButton(int32_t controlId) {
    const bool player = gcWindowPattern::CurrentPlayer() != nullptr;
    switch (controlId) {
        case kPlay:
            if (player)
                Play();
            else
                gcNameEntry::OpenFirstPlayer<&gcWindow_Title::Play>(this);
            break;
        case kOptions:
            if (player)
                OpenOptions();
            else
                gcNameEntry::OpenFirstPlayer<&gcWindow_Title::OpenOptions>(this);
            break;
        case kExit: gcWindowPattern::Ask<&gcWindow_Title::OnExitAnswer>(this, "Confirm_Exit"); break;
        default: break;
    }
}

// ToPacks is handed to the screen change as a callback; the title closes when that runs, not at
// the press of the button.
void gcWindow_Title::Play() { gcWindowPattern::ChangeScreens<&gcWindow_Title::ToPacks>(this); }

void gcWindow_Title::ToPacks() {
    gcWindowPattern::CloseIfOpen(manager, name, true);
    if (gcGame* game = gcWindowPattern::Game()) game->ShowPacks();
}

void gcWindow_Title::OpenOptions() { gcWindowPattern::Open(manager, "Options"); }

// The loop ends after the current pass, and the game shuts down and saves as for a closed window.
void gcWindow_Title::OnExitAnswer(int32_t answer) {
    // An answer other than 1 changes nothing, and the title stays open.
    if (answer == 1 && QOR::gSettings) QOR::gSettings->running = false;
}
