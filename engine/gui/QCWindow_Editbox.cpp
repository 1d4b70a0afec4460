/*
 * Each opening starts with an empty line and OK disabled; each release event then checks the text
 * again and sets OK, the text colour and the error label to match. OK and cancel both hand the
 * text to the result callback and close the window.
 */
#include "engine/gui/QCWindow_Editbox.h"

#include <algorithm>

#include "engine/core/QORParse.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/gui/QC_GUI_LINEBOX.h"
#include "engine/gui/QC_GUI_WLABEL.h"

QCWindow_Editbox::~QCWindow_Editbox() = default;

void QCWindow_Editbox::LoadSettings(pugi::xml_node settings) {
    if (pugi::xml_attribute a = settings.attribute("text_color")) textColour = QOR::HexStringToInt(a.value());
    if (pugi::xml_attribute a = settings.attribute("text_color_error")) errorColour = QOR::HexStringToInt(a.value());
}

// A widget that is missing or of another type leaves a null pointer, which the other methods test
// before use.
void QCWindow_Editbox::OnGuiLoaded(pugi::xml_node) {
    QC_GUI_OBJECT* root = gui->root.get();
    lineBox = dynamic_cast<QC_GUI_LINEBOX*>(root->FindById(kLineBoxId));
    okButton = dynamic_cast<QC_GUI_BUTTON5*>(root->FindById(kOkId));
    cancelButton = dynamic_cast<QC_GUI_BUTTON5*>(root->FindById(kCancelId));
    errorLabel = dynamic_cast<QC_GUI_WLABEL*>(root->FindById(kErrorId));
    if (!lineBox) return;
    lineBox->clickFocusDisabled = 1;
    lineBox->forbidden = kForbidden;
}

void QCWindow_Editbox::OnOpenBegin() {
    if (!lineBox) return;
    lineBox->fontColour = textColour;
    lineBox->SetText(u"");
    SetOkEnabled(false);
}

void QCWindow_Editbox::OnOpened() {
    if (lineBox) lineBox->SetFocus(1);
}

// The manager sends key releases here as well as mouse buttons, so typing also brings the check up
// to date.
QS_GUI_ANSWER* QCWindow_Editbox::OnMouseUp(int32_t button) {
    QS_GUI_ANSWER* answer = QCWindow::OnMouseUp(button);
    if (!lineBox) return answer;
    const std::u16string text = lineBox->GetText();
    if (text.empty()) {
        SetOkEnabled(false);
        return answer;
    }
    if (validator) {
        const bool accepted = validator(text);
        SetOkEnabled(accepted);
        lineBox->fontColour = accepted ? textColour : errorColour;
    } else {
        SetOkEnabled(true);
    }
    if (cancelButton) cancelButton->SetFrame(QC_GUI_BUTTON5::kNormal);
    return answer;
}

void QCWindow_Editbox::SetOkEnabled(bool enabled) {
    if (!okButton) return;
    // Hidden first and shown again only for a refused text: an empty line disables OK without an
    // error.
    if (errorLabel) errorLabel->SetVisible(0);
    if (enabled) {
        okButton->SetFrame(QC_GUI_BUTTON5::kNormal);
    } else {
        okButton->SetFrame(QC_GUI_BUTTON5::kDisabled);
        if (errorLabel && lineBox && !lineBox->GetText().empty()) errorLabel->SetVisible(1);
    }
}

void QCWindow_Editbox::SetText(std::u16string_view text) {
    if (!lineBox) return;
    lineBox->SetText(text);
    // The box may hold less than it was given: with 10 characters passed and 8 kept, the caret
    // goes to 8.
    lineBox->caret = static_cast<int32_t>(std::min(text.size(), lineBox->GetText().size()));
}

std::u16string QCWindow_Editbox::GetText() const {
    return lineBox ? lineBox->GetText() : std::u16string();
}

void QCWindow_Editbox::OnButton(int32_t controlId) {
    if (controlId != kOkId && controlId != kCancelId) return;
    // The text is passed on cancel too, so the receiver must look at the first argument.
    result(controlId == kOkId ? 1 : 0, GetText());
    CloseOwnListing();
}
