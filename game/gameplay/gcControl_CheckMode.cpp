/*
 * Lets a check box in a GUI tree choose the tool. Presses, the "tool" command and Reset all end by
 * telling the delegates 0, without saying which tool is set; IsSquareTool reads that from the box,
 * as no second copy is kept.
 */
#include "game/gameplay/gcControl_CheckMode.h"

#include "engine/core/QORLog.h"
#include "engine/core/QORParse.h"
#include "engine/gui/QC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/QORGuiFactory.h"
#include "game/gameplay/gcControlServices.h"
#include "game/gameplay/gcGameplayResource.h"

gcControl_CheckMode::gcControl_CheckMode(QCEventDispatcher& dispatcher, const gcControlServices& services)
    : gcControl_Base("check_mode", dispatcher, services) {}

bool gcControl_CheckMode::Load() {
    // A repeated call reads nothing and returns false, which gcControls::LoadAll takes as a
    // failure.
    if (loaded) return false;
    gcGameplayResource resource(services.settings, kKey);
    gui.LoadFromXml(resource.Root());
    if (services.strings != nullptr) QOR::LocaliseGuiTexts(gui.root.get(), *services.strings);
    // The cast also gives null when object 0 is of another type. The pointer is borrowed from the
    // tree, so it is valid only as long as that tree is.
    checkBox = dynamic_cast<QC_GUI_CHECKBOX_INTERFACE*>(gui.root->FindById(0));
    if (checkBox == nullptr) QOR::LogWarning(resource.name, "no check box of id 0: every press uses the \"square\" tool");
    loaded = 1;
    return true;
}

void gcControl_CheckMode::Draw() { gui.Draw(); }

void gcControl_CheckMode::Update() {
    lastEvent = gui.root->DispatchUpdate();
}

int32_t gcControl_CheckMode::OnMouseDown(int32_t) {
    if (blocked) return 0;
    lastEvent = gui.root->DispatchMouseDown();
    // A press taken by another widget of the tree is not claimed and goes on to the next control.
    if (lastEvent == nullptr || lastEvent->id != 0) return 0;
    TellDelegates(0);
    return kTaken;
}

void gcControl_CheckMode::AcquireResources() {
    if (acquired) return;
    gui.AcquireResources();
    // The base version is not called here, so the flag has to be set by hand.
    acquired = 1;
}

void gcControl_CheckMode::ReleaseResources() {
    gui.ReleaseResources();
    acquired = 0;
}

void gcControl_CheckMode::ExecuteCommand(std::span<const std::string> words) {
    if (words.size() >= 3 && words[0] == name && words[1] == "tool") {
        SetTool(QOR::ToBool(words[2]), true);
        return;
    }
    gcControl_Base::ExecuteCommand(words);
}

void gcControl_CheckMode::Reset() {
    if (checkBox != nullptr) checkBox->SetChecked(1, 1);
    // Delegates are told even without a check box, while SetTool then stays silent.
    TellDelegates(0);
}

void gcControl_CheckMode::SetTool(bool checked, bool immediately) {
    if (checkBox == nullptr) return;
    checkBox->SetChecked(checked ? 1 : 0, immediately ? 1 : 0);
    TellDelegates(0);
}

bool gcControl_CheckMode::IsSquareTool() const { return checkBox == nullptr || checkBox->IsChecked() != 0; }
