/*
 * Applies each option to the current player or the application as soon as its control changes, and
 * posts an event so that the rest of the game can follow. Opening copies the player first, which
 * is what lets cancel undo changes that have already taken effect. OK therefore has only to save
 * and close. On touch platforms the cursor and fullscreen controls are neither filled at opening
 * nor restored on cancel.
 */
#include "game/screens/gcWindow_Options.h"

#include "engine/core/QCEventDispatcher.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/QC_GUI_SIMPLE_SLIDER.h"
#include "engine/platform/QS_APP_SETTINGS.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcPlayer.h"
#include "game/gameplay/gcGameEvents.h"
#include "game/screens/gcWindowPattern.h"

// The constructor and destructor are defined here, where gcPlayer is a complete type. The header
// only declares it, and the unique_ptr needs the full type to delete the backup.
gcWindow_Options::gcWindow_Options() = default;
gcWindow_Options::~gcWindow_Options() = default;

// Null when the control is missing or of another type, so each caller tests the result. Box works
// the same way.
QC_GUI_SIMPLE_SLIDER* gcWindow_Options::Slider(int32_t id) const {
    return dynamic_cast<QC_GUI_SIMPLE_SLIDER*>(gui->root->FindById(id));
}

QC_GUI_CHECKBOX_INTERFACE* gcWindow_Options::Box(int32_t id) const {
    return dynamic_cast<QC_GUI_CHECKBOX_INTERFACE*>(gui->root->FindById(id));
}

void gcWindow_Options::SetSliderValue(QC_GUI_SIMPLE_SLIDER& slider, float value) {
    slider.value = value;
    // Before the pictures are there the track has no length: they put the knob on the value.
    slider.runnerTransform.position = {value * slider.trackLength - slider.trackLength / 2.0f, 0.0f, 0.0f};
}

void gcWindow_Options::Post(int32_t event) {
    if (gcCore* core = gcWindowPattern::Core()) core->dispatcher.Dispatch(event);
}

// Gives the controls a defined state before any player is known: both knobs in the middle,
// fullscreen off and the game cursor on. OnOpenBegin replaces these with real values.
void gcWindow_Options::OnGuiLoaded(pugi::xml_node) {
    for (int32_t id : {kSound, kMusic})
        if (QC_GUI_SIMPLE_SLIDER* slider = Slider(id)) SetSliderValue(*slider, 0.5f);
    if (QC_GUI_CHECKBOX_INTERFACE* box = Box(kFullscreen)) box->SetChecked(0, 1);
    if (QC_GUI_CHECKBOX_INTERFACE* box = Box(kGameCursor)) box->SetChecked(1, 1);
}

void gcWindow_Options::OnOpenBegin() {
    player = gcWindowPattern::CurrentPlayer();
    // Without a player the controls keep their earlier state, and the volume, cursor and
    // fullscreen buttons do nothing.
    if (!player) return;
    // The backup must be a copy and not a pointer, because OnButton writes into the live player
    // while the window is open.
    backup = std::make_unique<gcPlayer>(*player);
    gcApplication& application = gcApplication::Get();
    fullscreenAtOpening = application.game.GetInt("fullscreen") != 0;
    if (QC_GUI_SIMPLE_SLIDER* slider = Slider(kMusic)) SetSliderValue(*slider, player->musicVolume);
    if (QC_GUI_SIMPLE_SLIDER* slider = Slider(kSound)) SetSliderValue(*slider, player->soundVolume);
    if (gcWindowPattern::IsTouchPlatform()) return;
    if (QC_GUI_CHECKBOX_INTERFACE* box = Box(kGameCursor)) box->SetChecked(player->gameCursor ? 1 : 0, 1);
    QC_GUI_CHECKBOX_INTERFACE* fullscreen = Box(kFullscreen);
    QC_GUI_OBJECT* caption = gui->root->FindById(kFullscreenCaption);
    const QS_APP_SETTINGS* settings = QOR::gSettings;
    // Either dimension is enough: a desktop of 1280 by 720 counts as small because 720 is below
    // 768. Without settings the desktop is not treated as small.
    const bool smallDesktop = settings && (settings->desktopWidth < 1024 || settings->desktopHeight < 768);
    if (smallDesktop) {
        // A desktop smaller than the game can only show it full screen.
        if (fullscreen && caption) {
            fullscreen->SetEnabled(0);
            fullscreen->SetVisible(0);
            caption->SetEnabled(0);
            caption->SetVisible(0);
        }
    } else if (fullscreen) {
        fullscreen->SetChecked(fullscreenAtOpening ? 1 : 0, 1);
    }
}

QS_GUI_ANSWER* gcWindow_Options::OnMouseMove() {
    QS_GUI_ANSWER* event = QCWindow::OnMouseMove();
    // A dragged volume is heard while the knob moves.
    if (event && (event->id == kSound || event->id == kMusic) && player) OnButton(event->id);
    return event;
}

void gcWindow_Options::OnButton(int32_t controlId) {
    gcApplication& application = gcApplication::Get();
    switch (controlId) {
        case kOk:
            gcSaveProgress();
            gcWindowPattern::CloseSelf(*this);
            break;
        case kCancel:
            Restore();
            gcWindowPattern::CloseSelf(*this);
            break;
        case kHelp:
            gcWindowPattern::CloseSelf(*this);
            gcWindowPattern::Open(manager, "Help");
            break;
        case kCredits:
            // The hook is bound to the credits window itself, which is how the static handler
            // receives the window it has to close.
            if (QCWindow* credits = gcWindowPattern::Open(manager, "Credits"))
                credits->onButton = QCWindow::ButtonHook::Of<&gcWindow_Options::OnCreditsButton>(credits);
            break;
        case kFullscreen:
            if (!player) break;
            // Fullscreen belongs to the application's settings and not to the player, so the
            // backup does not hold it. The value at opening is kept separately in
            // fullscreenAtOpening.
            if (QC_GUI_CHECKBOX_INTERFACE* box = Box(kFullscreen)) application.SetFullscreenSetting(box->IsChecked() != 0);
            Post(GEEvent::kFullscreenToggled);
            break;
        case kGameCursor:
            if (!player) break;
            if (QC_GUI_CHECKBOX_INTERFACE* box = Box(kGameCursor)) player->gameCursor = box->IsChecked() != 0;
            Post(GEEvent::kCursorToggled);
            break;
        case kSound:
            if (!player) break;
            if (QC_GUI_SIMPLE_SLIDER* slider = Slider(kSound)) player->soundVolume = slider->value;
            Post(GEEvent::kSoundVolumeChanged);
            break;
        case kMusic:
            if (!player) break;
            if (QC_GUI_SIMPLE_SLIDER* slider = Slider(kMusic)) player->musicVolume = slider->value;
            Post(GEEvent::kMusicVolumeChanged);
            break;
        default:
            break;
    }
}

void gcWindow_Options::OnCreditsButton(QCWindow* credits, int32_t controlId) {
    if (controlId == 1) gcWindowPattern::CloseSelf(*credits);
}

// Puts back just the fields this window can change, not the whole backup. Other player data
// changed in the meantime is kept.
void gcWindow_Options::Restore() {
    if (!player || !backup) return;
    const bool desktop = !gcWindowPattern::IsTouchPlatform();
    if (desktop) {
        player->gameCursor = backup->gameCursor;
        gcApplication::Get().SetFullscreenSetting(fullscreenAtOpening);
    }
    player->musicVolume = backup->musicVolume;
    player->soundVolume = backup->soundVolume;
    // The events go out after all values are back, so a listener that reads them finds the
    // restored state.
    Post(GEEvent::kSoundVolumeChanged);
    Post(GEEvent::kMusicVolumeChanged);
    if (desktop) {
        Post(GEEvent::kFullscreenToggled);
        Post(GEEvent::kCursorToggled);
    }
}
