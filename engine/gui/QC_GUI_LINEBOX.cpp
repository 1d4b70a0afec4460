/*
 * Edits and draws one line of text inside a frame. The first acquire builds the font, the frame
 * and a chain of transforms: the text hangs from the input area, and the area from the widget.
 * Margins size the area, the area's width sets where the text starts, and the same width limits
 * what SetText and typing accept. OnMouseDown serves both clicks, which set the focus, and keys,
 * which go to EditWithKey while focus is set. Update blinks the caret, and Draw places it between
 * glyphs.
 */
#include "engine/gui/QC_GUI_LINEBOX.h"

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/QORPictures.h"
#include "engine/gui/QORWidgetSupport.h"
#include "engine/platform/QCInput.h"
#include "engine/platform/QORKeyMap.h"
#include "engine/resources/QCXmlHandle.h"

namespace {
// Half the simple font's cell: the first glyph starts this far inside the area.
constexpr float kTextInset = 10.0f;
}  // namespace

QC_GUI_LINEBOX::QC_GUI_LINEBOX(int32_t id, std::string_view frameName, std::string_view fontName,
                               std::string_view resourceName)
    : QC_GUI_OBJECT(id), frameTextureName(frameName), fontTextureName(fontName), fontResourceName(resourceName) {
    typeCode = kTypeCode;
}

void QC_GUI_LINEBOX::AcquireResources() {
    QS_TEXTURE* frameTexture = QOR::AcquireNamedTexture(frameTextureName);
    QS_TEXTURE* fontTexture = QOR::AcquireNamedTexture(fontTextureName);
    // Release keeps the quads and the font, so a later acquire only needs to return their
    // textures; text, caret and layout survive.
    if (built) {
        QOR::GiveQuadTexture(*frame, frameTexture);
        if (font->quad) QOR::GiveQuadTexture(*font->quad, fontTexture);
        SetAlpha(alpha);
        return;
    }
    const QCXmlHandle document(fontResourceName);
    const pugi::xml_node fontNode = document ? document->child("font") : pugi::xml_node();
    built = 1;
    font = std::make_unique<QCSimpleFont>(fontNode, fontTexture, fontResourceName);
    if (font->quad) QOR::SetQuadColour(*font->quad, fontColour);
    font->letterSpacing = 0;
    frame = QOR::MakeQuad(frameTexture, &transform);
    frame->SetHotSpot(4, 0.0f, 0.0f);
    inputArea.type = QS_HIT_SHAPE::kRectangle;
    inputArea.radius = QOR::QuadWidth(*frame);
    inputArea.height = QOR::QuadHeight(*frame);
    areaTransform.anchor = transform.anchor;
    areaTransform.rotation = transform.rotation;
    areaTransform.scale = transform.scale;
    areaTransform.position = transform.position;
    areaTransform.parent = &transform;
    inputArea.transform = &areaTransform;
    textTransform.parent = &areaTransform;
    const int32_t kept = alignment;
    // SetAlignment overwrites the member, hence the saved copy. ApplyMargins then places the text
    // by the kept code; if that code is outside 0 to 8 it is ignored there, and this left
    // placement stands.
    SetAlignment(3);
    alignment = kept;
    ApplyMargins();
    SetAlpha(alpha);
}

void QC_GUI_LINEBOX::ApplyMargins() {
    if (!frame) return;
    // Margins shrink the area and shift its centre by half their difference. A frame 200 wide with
    // margins 20 left and 4 right gives a width of 176 and a centre at x = +8. Margins set before
    // the frame exists wait in the fields until the first acquire.
    inputArea.height = QOR::QuadHeight(*frame) - topMargin - bottomMargin;
    inputArea.radius = QOR::QuadWidth(*frame) - leftMargin - rightMargin;
    areaTransform.position = {(leftMargin - rightMargin) / 2.0f, (topMargin - bottomMargin) / 2.0f, 0.0f};
    SetAlignment(alignment);
}

void QC_GUI_LINEBOX::SetMargins(float left, float top, float right, float bottom) {
    leftMargin = left;
    topMargin = top;
    rightMargin = right;
    bottomMargin = bottom;
    ApplyMargins();
}

void QC_GUI_LINEBOX::SetAlignment(int32_t code) {
    if (!font || code < 0 || code > 8) return;
    const float w = inputArea.radius;
    // Only the column counts, as there is a single line: 8 % 3 = 2 is stored as 5. For an area 192
    // wide, the left column starts the text at 10 - 96 = -86.
    switch (code % 3) {
        case 0:
            textTransform.position = {kTextInset - w / 2.0f, 0.0f, 0.0f};
            alignment = 3;
            break;
        case 2:
            textTransform.position = {kTextInset + w / 2.0f, 0.0f, 0.0f};
            alignment = 5;
            break;
        default:
            textTransform.position = {0.0f, 0.0f, 0.0f};
            alignment = 4;
            break;
    }
}

void QC_GUI_LINEBOX::ReleaseResources() {
    if (frame) QOR::ReleaseQuadTexture(*frame);
    if (font && font->quad) QOR::ReleaseQuadTexture(*font->quad);
}

void QC_GUI_LINEBOX::SetAlpha(float value) {
    if (frame) QOR::SetQuadAlpha(*frame, value);
    if (font && font->quad) QOR::SetQuadAlpha(*font->quad, value);
}

void QC_GUI_LINEBOX::SetText(std::u16string_view value) {
    if (!font || !frame) return;
    if (value.size() > maxCharacters) return;
    const int32_t width = font->MeasureLine(value);
    // The area's radius field holds its full width, so the two widths compare directly.
    if (static_cast<float>(width) > inputArea.radius || width > maxPixels) return;
    text = value;
    caret = 0;
}

bool QC_GUI_LINEBOX::EditWithKey(int32_t key, char16_t typed) {
    const int32_t length = static_cast<int32_t>(text.size());
    // The owner may have put the caret anywhere.
    if (caret > length) caret = length;
    // With the caret held in 0 to length, the erase and insert positions below are valid.
    if (caret < 0) caret = 0;
    switch (key) {
        case kBackspace:
            if (caret > 0) {
                text.erase(static_cast<size_t>(caret - 1), 1);
                --caret;
            }
            return false;
        case kLeft:
            if (caret > 0) --caret;
            return false;
        case kRight:
            if (caret < length) ++caret;
            return false;
        case kDelete:
            if (caret < length) text.erase(static_cast<size_t>(caret), 1);
            return false;
        default:
            break;
    }
    if (typed == 0 || typed == kTab || text.size() >= maxCharacters || QOR::IsControlKey(key)) return false;
    if (forbidden.find(typed) != std::u16string::npos) return false;
    const int32_t width = font ? font->MeasureLine(text) : 0;
    if (width >= maxPixels) return false;
    const int32_t advance = font ? font->GetGlyphAdvance(typed) + font->letterSpacing : 0;
    // Room for two advances is asked for, the new character and one more. In an area 192 wide with
    // an advance of 20, a text of 140 accepts the key (180 < 192), while one of 160 refuses it
    // (200 > 192).
    if (!(inputArea.radius > static_cast<float>(width + 2 * advance))) return false;
    text.insert(static_cast<size_t>(caret), 1, typed);
    ++caret;
    return true;
}

QS_GUI_ANSWER* QC_GUI_LINEBOX::OnMouseDown() {
    answer.eventCode = 0;
    if (QOR::LeftButtonState() == QCInput::kPressed && !clickFocusDisabled) {
        focus = QOR::HitTestShape(inputArea, pointerX, pointerY) ? 1 : 0;
        return focus ? Report(kPress) : nullptr;
    }
    if (!focus || !QOR::gInput) return nullptr;
    const int32_t key = QOR::gInput->lastKey;
    // A key restarts the blink with the caret shown, so it stays visible while the user types.
    if (key != 0) {
        blinkCountdown = blinkTime;
        caretVisible = 1;
    }
    return EditWithKey(key, QOR::gInput->text[0]) ? Report(kValueChanged) : nullptr;
}

QS_GUI_ANSWER* QC_GUI_LINEBOX::Update() {
    answer.eventCode = 0;
    if (!focus) {
        caretVisible = 0;
        return nullptr;
    }
    // The flip comes on the update after the countdown has run out: from 0.5 with frames of 0.2 it
    // goes 0.3, 0.1, -0.1, and the fourth update toggles the caret.
    if (blinkCountdown > 0.0f) {
        blinkCountdown -= QOR::gHooks.frameTime.load(std::memory_order_relaxed);
    } else {
        blinkCountdown = blinkTime;
        caretVisible = caretVisible ? 0 : 1;
    }
    return nullptr;
}

void QC_GUI_LINEBOX::Draw() {
    if (!visible || !built) return;
    frame->Draw();
    if (!font || !font->quad) return;
    QS_TRANSFORM3 textWorld;
    textTransform.GetWorld(textWorld);
    textWorld.parent = nullptr;
    QS_TRANSFORM3* glyphTransform = font->quad->transform;
    // The glyph quad hangs from a local transform during the draw, so the parent must be cleared
    // before returning or it would point to a dead object.
    glyphTransform->parent = &textWorld;
    const int32_t keptAlignment = font->alignment;
    // The font's own alignment is borrowed for this draw and put back at the end.
    font->alignment = alignment;
    const float x0 = static_cast<float>(font->GetLineOffsetX(text));
    const float y = static_cast<float>(static_cast<int32_t>(-bottomMargin));
    float sum = 0.0f;
    const size_t length = text.size();
    for (size_t i = 0; i < length; ++i) {
        if (static_cast<int32_t>(i) == caret && caretVisible) font->DrawGlyph(u'|', x0 + sum - 2.0f, y);
        sum += static_cast<float>(font->DrawGlyph(text[i], x0 + sum, y) + font->letterSpacing);
    }
    // The loop only meets carets that stand before a character; one after the last character, or
    // in an empty text, is drawn here.
    if (caret == static_cast<int32_t>(length) && caretVisible) font->DrawGlyph(u'|', x0 + sum - 2.0f, y);
    font->alignment = keptAlignment;
    glyphTransform->parent = nullptr;
}
