/*
 * Slides a BUTTON5 widget between a shown and a hidden place and opens the shop on a press.
 * gcControls::SetHintCount writes hintCount, which alone decides with the visible and blocked
 * flags whether the button draws and answers; the slides only move it. Load records the shown
 * place, AcquireResources works out the hidden one, and Update advances the moves queued by
 * MoveTo.
 */
#include "game/gameplay/gcControl_ButtonStore.h"

#include "engine/graphics/QC_BOT.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QORWidgetSupport.h"
#include "game/gameplay/gcControlServices.h"
#include "game/gameplay/gcGameplayResource.h"
#include "game/gameplay/gcReadControlButton.h"

gcControl_ButtonStore::gcControl_ButtonStore(QCEventDispatcher& dispatcher, const gcControlServices& services)
    : gcControl_Base("store", dispatcher, services) {}

bool gcControl_ButtonStore::Load() {
    gcGameplayResource resource(services.settings, kKey);
    const pugi::xml_node root = resource.Root();
    ReadCommon(root);
    speed = ReadFloat(root, "speed", speed);
    if (button) button->ReleaseTree();
    button = gcReadControlButton(root, transform, resource.name);
    if (button) {
        // Both places start equal; they part in AcquireResources, where the picture's height is
        // added.
        shownX = hiddenX = button->transform.position.x;
        shownY = hiddenY = button->transform.position.y;
    }
    return true;
}

void gcControl_ButtonStore::AcquireResources() {
    if (acquired) return;
    gcControl_Base::AcquireResources();
    // Starting again from shownY keeps repeated acquiring from adding up: with shownY 700 and a
    // picture 80 high, hiddenY is 780 each time.
    hiddenY = shownY;
    if (!button) return;
    button->AcquireTree();
    if (button->picture) hiddenY += QOR::QuadHeight(*button->picture);
    if (hintCount == 0) {
        ShowButton();
    } else {
        HideButton();
    }
}

void gcControl_ButtonStore::ReleaseResources() {
    gcControl_Base::ReleaseResources();
    if (button) button->ReleaseTree();
}

void gcControl_ButtonStore::ReturnToStart() {
    gcControl_Base::ReturnToStart();
    // A move left in the list would pull the button away from the place set below.
    bots.DeleteAll();
    if (!button) return;
    button->transform.position.x = shownX;
    button->transform.position.y = shownY;
    if (button->enabled) button->ResetFrame();
}

void gcControl_ButtonStore::MoveTo(float x, float y) {
    if (button) bots.Add(new QC_BOT_MOVE(speed, 0.0f, &button->transform, x, y, 0.0f, 0.0f));
}

void gcControl_ButtonStore::ShowButton() { MoveTo(shownX, shownY); }
void gcControl_ButtonStore::HideButton() { MoveTo(hiddenX, hiddenY); }

void gcControl_ButtonStore::Draw() {
    // A count other than 0 stops drawing at once, so the slide out is not seen; it puts the button
    // below, ready for the next slide in.
    if (!visible || hintCount != 0) return;
    gcControl_Base::Draw();
    if (button) button->DrawTree();
}

void gcControl_ButtonStore::Update() {
    bots.Update();
}

void gcControl_ButtonStore::OnMouseMove() {
    if (Answers()) button->DispatchMouseMove();
}

int32_t gcControl_ButtonStore::OnMouseUp(int32_t) {
    if (Answers()) button->DispatchMouseUp();
    return 0;
}

int32_t gcControl_ButtonStore::OnMouseDown(int32_t) {
    // Unlike the pause button, this acts on the press. If the shop does not open, the click has
    // still sounded but 0 lets the next control have the press.
    if (!Answers() || button->DispatchMouseDown() == nullptr) return 0;
    PlaySound("btnclick");
    const bool opened = services.windows != nullptr && services.windows->Open(kShop, false) != nullptr;
    return opened ? kTaken : 0;
}
