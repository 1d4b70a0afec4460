#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/QORFormat.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QORWindowTypes.h"

class QC_GUI_WLABEL;

// A question with yes (id 3), no (4) and cancel (5) buttons; the question is the label with id
// 2, whose text is a printf-style template filled in by FormatText.
class QCWindow_Confirm : public QCWindow {
public:
    static constexpr const char* kTypeName = "G_WINDOW_CONFIRM";
    static constexpr int32_t kLabelId = 2;
    static constexpr int32_t kYes = 3;
    static constexpr int32_t kNo = 4;
    static constexpr int32_t kCancel = 5;
    static constexpr size_t kTextRoom = 512;  // wide characters, the terminator included

    using AnswerPair = Callback<void(int32_t answer)>;

    ~QCWindow_Confirm() override;
    void OnGuiLoaded(pugi::xml_node gui) override;
    void OnButton(int32_t controlId) override;

    static QCWindow* Create();
    // Puts the type into the window-type registry; returns the creator.
    static QOR::WindowCreator Register();

    // The flag is accepted and not used. The template is the label's text at the first call.
    template <typename... Args>
    void FormatText(int32_t flag, const Args&... values) {
        const std::array<QOR::FormatArg, sizeof...(Args)> packed{QOR::FormatArg(values)...};
        VFormatText(flag, std::span<const QOR::FormatArg>(packed));
    }
    void VFormatText(int32_t flag, std::span<const QOR::FormatArg> values);

    AnswerPair answer;  // 1 yes, 0 no or cancel
    AnswerPair result;  // 1 yes, -1 no, 0 cancel
    QC_GUI_WLABEL* label = nullptr;
    std::u16string textTemplate;
};
