#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/graphics/QCFont.h"
#include "engine/gui/QC_GUI_OBJECT.h"

// A line of UTF-16 text in a bitmap font, drawn on the widget's transform with the font's colour
// and alignment. The text is always drawn as it stands, never read as a format.
class QC_GUI_WLABEL : public QC_GUI_OBJECT {
public:
    static constexpr int32_t kTypeCode = 13;

    QC_GUI_WLABEL(int32_t id, std::string_view fontResourceName, std::string_view fontTextureName, std::u16string text);

    void Draw() override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float value) override;

    // The decoded text; the font's buffers grow to hold it.
    void SetTextUtf8(std::string_view text);
    // The same for a text already in UTF-16.
    void SetText(std::u16string text);

    std::u16string text;
    QCFont font;
    std::string fontResourceName;
    std::string fontTextureName;
    uint32_t lineHeight = 0;  // 0 keeps the font's own
    uint8_t built = 0;
};
