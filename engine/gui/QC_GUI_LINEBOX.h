#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/QCQuad.h"
#include "engine/graphics/QCSimpleFont.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/gui/QS_HIT_SHAPE.h"

// The one-line text input: a frame, a UTF-16 text in a simple bitmap font and a blinking caret.
// Keys arrive through the press dispatch; the box reads the last key and the typed character
// from the input state. Backspace, Delete and the left and right arrows edit; other keys type
// their character when it fits and is allowed.
class QC_GUI_LINEBOX : public QC_GUI_OBJECT {
public:
    static constexpr int32_t kTypeCode = 4;
    static constexpr int32_t kBackspace = 8;
    static constexpr int32_t kTab = 9;
    static constexpr int32_t kLeft = 37;
    static constexpr int32_t kRight = 39;
    static constexpr int32_t kDelete = 46;

    QC_GUI_LINEBOX(int32_t id, std::string_view frameTextureName, std::string_view fontTextureName,
                   std::string_view fontResourceName);

    QS_GUI_ANSWER* Update() override;
    void Draw() override;
    QS_GUI_ANSWER* OnMouseDown() override;
    QS_GUI_ANSWER* OnMouseMove() override { return nullptr; }
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float value) override;

    // Refused (the old text stays) before the font exists and when the text is too long for the
    // limits or the input area; the caret goes to 0.
    void SetText(std::u16string_view text);
    std::u16string GetText() const { return text; }
    void SetMargins(float left, float top, float right, float bottom);
    // Hot-spot codes: columns 0 left, 1 centre, 2 right of any row.
    void SetAlignment(int32_t code);

    float leftMargin = 4.0f;
    float topMargin = 4.0f;
    float rightMargin = 4.0f;
    float bottomMargin = 4.0f;
    std::u16string text;
    std::u16string forbidden;
    QS_HIT_SHAPE inputArea;
    QS_TRANSFORM3 areaTransform;
    std::unique_ptr<QCSimpleFont> font;
    std::unique_ptr<QCQuad> frame;
    std::string frameTextureName;
    std::string fontTextureName;
    std::string fontResourceName;
    uint32_t fontColour = 0xFFFFFFFF;
    QS_TRANSFORM3 textTransform;
    int32_t alignment = 3;
    int32_t caret = 0;
    uint32_t maxCharacters = 0xFFFFFFFFu;
    int32_t maxPixels = 2147483647;
    uint8_t caretVisible = 1;
    uint8_t clickFocusDisabled = 0;
    float blinkTime = 0.5f;
    float blinkCountdown = 0.5f;
    uint8_t ownsFont = 1;
    uint8_t built = 0;

private:
    void ApplyMargins();
    // The key of the step (already known not to be a click) edits the text; true when a character
    // was typed.
    bool EditWithKey(int32_t key, char16_t typed);
};
