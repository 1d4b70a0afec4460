#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/gui/QCWindow.h"

class QC_GUI_BUTTON5;
class QC_GUI_LINEBOX;
class QC_GUI_WLABEL;

// A one-line text entry (line box id 2) with OK (3) and cancel (4) and an error label (5). OK is
// enabled only for a text the validator accepts (any non-empty text without a validator).
class QCWindow_Editbox : public QCWindow {
public:
    static constexpr const char* kTypeName = "G_WINDOW_EDITBOX";
    static constexpr int32_t kLineBoxId = 2;
    static constexpr int32_t kOkId = 3;
    static constexpr int32_t kCancelId = 4;
    static constexpr int32_t kErrorId = 5;
    // Characters a name may not hold.
    static constexpr std::u16string_view kForbidden = u" \\*/.-+=_?&^!@#$%(){}[]|><,`~;:";

    using ResultPair = Callback<void(int32_t accepted, const std::u16string& text)>;
    using ValidatorPair = Callback<bool(const std::u16string& text)>;

    ~QCWindow_Editbox() override;
    QS_GUI_ANSWER* OnMouseUp(int32_t button) override;
    void OnGuiLoaded(pugi::xml_node gui) override;
    // "text_color" and "text_color_error", hexadecimal AARRGGBB.
    void LoadSettings(pugi::xml_node settings) override;
    void OnOpenBegin() override;
    void OnOpened() override;
    void OnButton(int32_t controlId) override;

    void SetText(std::u16string_view text);
    std::u16string GetText() const;
    void SetOkEnabled(bool enabled);

    QC_GUI_LINEBOX* lineBox = nullptr;
    QC_GUI_BUTTON5* okButton = nullptr;
    QC_GUI_BUTTON5* cancelButton = nullptr;
    QC_GUI_WLABEL* errorLabel = nullptr;
    uint32_t textColour = 0xFFFFFFFFu;
    uint32_t errorColour = 0xFFFF0000u;
    ResultPair result;
    ValidatorPair validator;
};
