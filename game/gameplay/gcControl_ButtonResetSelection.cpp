/*
 * Tracks two flags, active and focused, and turns their changes into colour fades on one sprite. A
 * selection-started event makes the button active, mouse moves then set the focus, and a release
 * with both flags set tells the delegates and returns to idle. Fades are queued in bots and need
 * Update to advance. Load clears enabled when the sprite cannot be read, which stops drawing,
 * mouse input and resource handling.
 */
#include "game/gameplay/gcControl_ButtonResetSelection.h"

#include "engine/core/QORParse.h"
#include "engine/core/QS_COLOR.h"
#include "engine/graphics/QC_BOT.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "game/gameplay/gcControlServices.h"
#include "game/gameplay/gcGameEvents.h"
#include "game/gameplay/gcGameplayResource.h"

namespace {
// Colours are packed with alpha in the top byte, then red, green and blue: 0xFF204060 is alpha FF,
// red 20, green 40, blue 60. A missing attribute returns the given colour unchanged; otherwise
// that colour is split into channels, parsed over and packed again.
uint32_t ReadColour(pugi::xml_node element, const char* attribute, uint32_t colour) {
    pugi::xml_attribute found = element.attribute(attribute);
    if (!found) return colour;
    QS_COLOR c{uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16), uint8_t(colour >> 24)};
    c.Parse(found.value());
    return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}
}  // namespace

gcControl_ButtonResetSelection::gcControl_ButtonResetSelection(QCEventDispatcher& dispatcher,
                                                               const gcControlServices& services)
    : gcControl_Base("reset_selection", dispatcher, services) {
    Listen(GEEvent::kSelectionStarted,
           Closure<gcElement*, GEElement::Type>::Of<&gcControl_ButtonResetSelection::OnSelectionStarted>(this));
}

bool gcControl_ButtonResetSelection::Load() {
    gcGameplayResource resource(services.settings, kKey);
    const pugi::xml_node root = resource.Root();
    ReadCommon(root);
    time = ReadFloat(root, "time", time);
    beginColour = ReadColour(root, "begin_color", beginColour);
    midColour = ReadColour(root, "mid_color", midColour);
    endColour = ReadColour(root, "end_color", endColour);
    // Load still returns true below, so an unreadable picture does not keep gcControls::LoadAll
    // from finishing.
    if (!sprite.LoadFromXml(root.child("sprite"))) enabled = 0;
    sprite.transform->parent = &transform;
    return true;
}

void gcControl_ButtonResetSelection::AcquireResources() {
    if (!enabled) return;
    if (!acquired) gcControl_Base::AcquireResources();
    sprite.AcquireTexture();
    QOR::SetVertexColours(sprite.quad, 4, beginColour);
}

void gcControl_ButtonResetSelection::ReleaseResources() {
    if (!enabled) return;
    gcControl_Base::ReleaseResources();
    sprite.ReleaseTexture();
}

void gcControl_ButtonResetSelection::ReturnToStart() {
    gcControl_Base::ReturnToStart();
    // The fades go before the colour is set, or one still under way would recolour the idle button
    // on a later update.
    bots.DeleteAll();
    active = 0;
    focused = 0;
    if (enabled) QOR::SetVertexColours(sprite.quad, 4, beginColour);
}

void gcControl_ButtonResetSelection::FadeTo(uint32_t colour) {
    // A disabled button never ticks its bots: they would only pile up.
    if (enabled) bots.Add(new QC_BOT_COLOR(&sprite, time, 0.0f, colour));
}

void gcControl_ButtonResetSelection::OnSelectionStarted(gcElement*, GEElement::Type) {
    FadeTo(midColour);
    active = 1;
}

void gcControl_ButtonResetSelection::SetFocus(bool flag) {
    // Mouse moves arrive continually; without this test each one would queue another fade.
    if ((flag ? 1 : 0) == focused) return;
    FadeTo(flag ? endColour : midColour);
    focused = flag ? 1 : 0;
}

void gcControl_ButtonResetSelection::ResetSelection() {
    // Delegates are told while active and focused still hold their old values. The "reset" command
    // also comes here, even when no selection was started.
    TellDelegates(4);
    FadeTo(beginColour);
    active = 0;
    focused = 0;
}

void gcControl_ButtonResetSelection::OnMouseMove() {
    if (enabled && active && !blocked) SetFocus(sprite.IsMouseOver());
}

void gcControl_ButtonResetSelection::CloseFeedback() {
    if (services.windows == nullptr) return;
    if (QCWindow* window = services.windows->FindOpen(kFeedback)) {
        // Clearing the hook before closing keeps a later opening of the same window from calling
        // this control.
        window->onOpened = {};
        window->Close(false);
    }
}

int32_t gcControl_ButtonResetSelection::OnMouseUp(int32_t) {
    if (!enabled || blocked) return 0;
    // While idle, focused is not kept up to date by mouse moves, so the pointer is tested
    // directly. The answer stays 0 even when the hint window opens.
    if (!active && sprite.IsMouseOver()) {
        if (services.windows != nullptr) {
            if (QCWindow* window = services.windows->Open(kFeedback, false))
                window->onOpened = QCWindow::Hook::Of<&gcControl_ButtonResetSelection::CloseFeedback>(this);
        }
        return 0;
    }
    // This relies on the focus from the last mouse move or "focus" command, not on a new pointer
    // test.
    if (active && focused) {
        ResetSelection();
        return kTaken;
    }
    return 0;
}

void gcControl_ButtonResetSelection::ExecuteCommand(std::span<const std::string> words) {
    // "focus" without a value, and words for other names, fall through to the base class.
    if (words.size() >= 2 && words[0] == name) {
        if (words[1] == "focus" && words.size() >= 3) {
            SetFocus(QOR::ToBool(words[2]));
            return;
        }
        if (words[1] == "reset") {
            ResetSelection();
            return;
        }
    }
    gcControl_Base::ExecuteCommand(words);
}

void gcControl_ButtonResetSelection::Draw() {
    if (!enabled || !visible) return;
    gcControl_Base::Draw();
    sprite.Draw();
}

void gcControl_ButtonResetSelection::Update() {
    if (enabled) bots.Update();
}
