/*
 * Passes drawing, updates and mouse events on to one BUTTON5 widget and opens the menu window when
 * that widget takes a release. Load creates the widget and may leave none, so the other methods
 * test the pointer before using it. Mouse answers follow the widget's: kTaken when it took the
 * event, 0 when the next control should be asked.
 */
#include "game/gameplay/gcControl_ButtonPause.h"

#include "engine/gui/QCWindowManager.h"
#include "game/gameplay/gcReadControlButton.h"
#include "game/gameplay/gcControlServices.h"
#include "game/gameplay/gcGameplayResource.h"

gcControl_ButtonPause::gcControl_ButtonPause(QCEventDispatcher& dispatcher, const gcControlServices& services)
    : gcControl_Base("pause", dispatcher, services) {}

bool gcControl_ButtonPause::Load() {
    button.reset();
    gcGameplayResource resource(services.settings, kKey);
    ReadCommon(resource.Root());
    button = gcReadControlButton(resource.Root(), transform, resource.name);
    // False here ends gcControls::LoadAll, so the store and reset-selection controls, which have
    // higher ids, are then not loaded.
    return button != nullptr;
}

void gcControl_ButtonPause::Draw() {
    if (button) button->DrawTree();
}

void gcControl_ButtonPause::Update() {
    if (button) button->DispatchUpdate();
}

void gcControl_ButtonPause::OnMouseMove() {
    if (button) button->DispatchMouseMove();
}

int32_t gcControl_ButtonPause::OnMouseDown(int32_t) {
    // The press is only claimed here; the menu waits for the release.
    return button && button->DispatchMouseDown() != nullptr ? kTaken : 0;
}

int32_t gcControl_ButtonPause::OnMouseUp(int32_t) {
    if (!button || button->DispatchMouseUp() == nullptr) return 0;
    PlaySound("btnclick");
    if (services.windows != nullptr) services.windows->Open(kMenu, false);
    return kTaken;
}

void gcControl_ButtonPause::AcquireResources() {
    // Once acquired is set, a repeated call must not acquire the widget tree again.
    if (acquired) return;
    gcControl_Base::AcquireResources();
    if (button) button->AcquireTree();
}

void gcControl_ButtonPause::ReleaseResources() {
    gcControl_Base::ReleaseResources();
    if (button) button->ReleaseTree();
}

void gcControl_ButtonPause::ReturnToStart() {
    gcControl_Base::ReturnToStart();
    if (button && button->enabled) button->ResetFrame();
}
