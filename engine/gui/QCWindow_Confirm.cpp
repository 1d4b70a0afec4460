/*
 * The dialog finds its question label once the GUI is loaded, fills the label from a template on
 * request, and turns a button press into two callbacks followed by its own close.
 */
#include "engine/gui/QCWindow_Confirm.h"

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QC_GUI_WLABEL.h"

namespace {
// Keeps the registration of the engine's own dialog from the start of the program.
const QOR::WindowCreator gConfirmCreator = QCWindow_Confirm::Register();
}  // namespace

QCWindow_Confirm::~QCWindow_Confirm() = default;

QCWindow* QCWindow_Confirm::Create() {
    return new QCWindow_Confirm;
}

QOR::WindowCreator QCWindow_Confirm::Register() {
    return QOR::RegisterWindowType(kTypeName, Create);
}

void QCWindow_Confirm::OnGuiLoaded(pugi::xml_node) {
    label = dynamic_cast<QC_GUI_WLABEL*>(gui->root->FindById(kLabelId));
}

void QCWindow_Confirm::VFormatText(int32_t, std::span<const QOR::FormatArg> values) {
    if (!label) return;
    // The raw text is kept before it is overwritten, so a second call fills the placeholders
    // again: "Buy %d?" can become "Buy 3?" and later "Buy 5?".
    if (textTemplate.empty()) textTemplate = label->text;
    char16_t buffer[kTextRoom] = {};
    QOR::VFormatWide(buffer, kTextRoom, textTemplate.c_str(), values);
    label->SetText(std::u16string(buffer));
}

void QCWindow_Confirm::OnButton(int32_t controlId) {
    int32_t answered = 0;
    int32_t resulted = 0;
    switch (controlId) {
        case kYes: answered = 1, resulted = 1; break;
        case kNo: answered = 0, resulted = -1; break;
        case kCancel: answered = 0, resulted = 0; break;
        // Other controls neither answer nor close the dialog.
        default: return;
    }
    answer(answered);
    result(resulted);
    CloseOwnListing();
}
