/*
 * Creates the five controls and passes each call on to them. Presses and releases stop at the
 * first control with a nonzero answer, while moves, updates and resource calls reach them all. The
 * map is sorted by id, so the ids set the order of loading and input; Draw has an order of its
 * own. SetHintCount keeps the hint and store buttons in step.
 */
#include "game/gameplay/gcControls.h"

#include "engine/core/QORParse.h"
#include "game/gameplay/gcControl_ButtonPause.h"
#include "game/gameplay/gcControl_ButtonResetSelection.h"
#include "game/gameplay/gcControl_ButtonStore.h"
#include "game/gameplay/gcControl_CheckMode.h"

gcControls::gcControls(gcGameplay* gameplay, gcControl_ButtonHint::HintFunction hint, QCEventDispatcher& dispatcher) {
    // Each control is handed the same services member. It is declared after controls, but all
    // members are constructed by the time this body runs.
    controls[kCheckMode] = std::make_unique<gcControl_CheckMode>(dispatcher, services);
    controls[kHint] = std::make_unique<gcControl_ButtonHint>(dispatcher, services, gameplay, hint);
    controls[kPause] = std::make_unique<gcControl_ButtonPause>(dispatcher, services);
    controls[kStore] = std::make_unique<gcControl_ButtonStore>(dispatcher, services);
    controls[kResetSelection] = std::make_unique<gcControl_ButtonResetSelection>(dispatcher, services);
}

gcControls::~gcControls() = default;

void gcControls::AddDelegate(gcControl_Delegate* delegate) {
    for (auto& [id, control] : controls) control->AddDelegate(delegate);
}

bool gcControls::LoadAll() {
    // If the pause button (2) fails, for instance, the tool switch and hint button are loaded but
    // the store and reset-selection buttons are not.
    for (auto& [id, control] : controls)
        if (!control->Load()) return false;
    return true;
}

void gcControls::Update() {
    for (auto& [id, control] : controls) control->Update();
}

int32_t gcControls::OnMouseDown(int32_t button) {
    // The lowest id is asked first, whatever is drawn on top: a press the tool switch takes does
    // not reach the pause button, though that is drawn last.
    for (auto& [id, control] : controls)
        if (const int32_t answer = control->OnMouseDown(button); answer != 0) return answer;
    return 0;
}

int32_t gcControls::OnMouseUp(int32_t button) {
    for (auto& [id, control] : controls)
        if (const int32_t answer = control->OnMouseUp(button); answer != 0) return answer;
    return 0;
}

void gcControls::OnMouseMove() {
    for (auto& [id, control] : controls) control->OnMouseMove();
}

void gcControls::ExecuteCommand(std::span<const std::string> words) {
    if (words.empty()) return;
    if (words[0] == "is_block") {
        // "is_block" without a value changes nothing and is not passed on to the controls.
        if (words.size() < 2) return;
        for (auto& [id, control] : controls) control->SetBlock(QOR::ToBool(words[1]));
        return;
    }
    for (auto& [id, control] : controls) control->ExecuteCommand(words);
}

void gcControls::AcquireResources() {
    for (auto& [id, control] : controls) control->AcquireResources();
}

void gcControls::ReleaseResources() {
    for (auto& [id, control] : controls) control->ReleaseResources();
}

void gcControls::ReturnToStart() {
    for (auto& [id, control] : controls) control->ReturnToStart();
}

void gcControls::Draw() {
    // Later controls are painted over earlier ones. The lookup by at() needs all five ids in the
    // map, as the constructor leaves it.
    for (const Id id : {kHint, kStore, kResetSelection, kCheckMode, kPause}) controls.at(id)->Draw();
}

bool gcControls::IsSquareTool() const { return CheckMode().IsSquareTool(); }

void gcControls::SetHintCount(int32_t n) {
    Hint().SetHintCount(n);
    gcControl_ButtonStore& store = Store();
    // The store button draws and answers by this count, so it must be set as well as the slide
    // started: 0 brings the button in, 3 silences it at once and sends it out.
    store.hintCount = static_cast<uint32_t>(n);
    if (n == 0) {
        store.ShowButton();
    } else if (store.button) {
        store.HideButton();
    }
}

// These casts are unchecked: they hold because the constructor stores exactly this type under this
// id. Change both together.
gcControl_CheckMode& gcControls::CheckMode() const { return static_cast<gcControl_CheckMode&>(*controls.at(kCheckMode)); }
gcControl_ButtonHint& gcControls::Hint() const { return static_cast<gcControl_ButtonHint&>(*controls.at(kHint)); }
gcControl_ButtonPause& gcControls::Pause() const { return static_cast<gcControl_ButtonPause&>(*controls.at(kPause)); }
gcControl_ButtonStore& gcControls::Store() const { return static_cast<gcControl_ButtonStore&>(*controls.at(kStore)); }
gcControl_ButtonResetSelection& gcControls::ResetSelection() const {
    return static_cast<gcControl_ButtonResetSelection&>(*controls.at(kResetSelection));
}
