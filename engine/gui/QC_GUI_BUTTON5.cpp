/*
 * Drives a push button whose state number is also its strip frame. Pointer moves and a timed check
 * in Update both go through UpdateHover, which sets the focus flag; a press then needs the hovered
 * state and a release the pressed one. AcquireResources builds the picture once and later only
 * gives it a texture again.
 */
#include "engine/gui/QC_GUI_BUTTON5.h"

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/QORPictures.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/gui/QORWidgetSupport.h"
#include "engine/platform/QCInput.h"

QC_GUI_BUTTON5::QC_GUI_BUTTON5(int32_t id, std::string_view name) : QC_GUI_OBJECT(id), textureName(name) {
    typeCode = kTypeCode;
}

// The state is stored even without a picture, and AcquireResources shows it once there is one.
void QC_GUI_BUTTON5::SetFrame(int32_t n) {
    state = n;
    if (picture) picture->SetStripFrame(5, 0, n, 0);
}

bool QC_GUI_BUTTON5::IsMouseOver() const {
    if (!picture || !QOR::gMouse) return false;
    float x = static_cast<float>(QOR::gMouse[0]);
    float y = static_cast<float>(QOR::gMouse[1]);
    QOR::ToLocalPoint(x, y, transform);
    return 0.0f < x && x < QOR::QuadWidth(*picture) && 0.0f < y && y < QOR::QuadHeight(*picture);
}

// A disabled button matches neither branch and so ignores the pointer. The event code is returned
// as it stands, so callers must clear it first or an old event is reported again.
int32_t QC_GUI_BUTTON5::UpdateHover() {
    const bool over = IsMouseOver();
    if (over && state == kNormal) {
        SetFrame(kHovered);
        QOR::InvokeWidgetRecord(onHoverEnter, this);
        answer.eventCode = kHoverEnter;
        focus = 1;
    } else if (!over && (state == kHovered || state == kPressed)) {
        SetFrame(kNormal);
        QOR::InvokeWidgetRecord(onHoverLeave, this);
        answer.eventCode = kHoverLeave;
        focus = 0;
    }
    return answer.eventCode;
}

// Catches hover changes that come without a pointer move. The hover records run from here, but the
// event is not returned to the caller.
QS_GUI_ANSWER* QC_GUI_BUTTON5::Update() {
    hoverTimer += QOR::gHooks.frameTime.load(std::memory_order_relaxed);
    if (hoverTimer >= kHoverPeriod) {
        answer.eventCode = 0;
        UpdateHover();
        hoverTimer = 0.0f;
    }
    return nullptr;
}

void QC_GUI_BUTTON5::Draw() {
    if (visible && picture) picture->Draw();
}

QS_GUI_ANSWER* QC_GUI_BUTTON5::OnMouseMove() {
    if (!picture) return nullptr;
    answer.eventCode = 0;
    return UpdateHover() != 0 ? &answer : nullptr;
}

QS_GUI_ANSWER* QC_GUI_BUTTON5::OnMouseDown() {
    if (!picture) return nullptr;
    answer.eventCode = 0;
    if (!focus || state != kHovered || QOR::LeftButtonState() != QCInput::kPressed) return nullptr;
    SetFrame(kPressed);
    QOR::InvokeWidgetRecord(onPress, this);
    return Report(kPress);
}

QS_GUI_ANSWER* QC_GUI_BUTTON5::OnMouseUp() {
    if (!picture) return nullptr;
    answer.eventCode = 0;
    if (!focus || state != kPressed || QOR::LeftButtonState() != QCInput::kReleased) return nullptr;
    // The frame is set before the record runs, so a handler that disables the button is not
    // overwritten by this line.
    SetFrame(IsMouseOver() ? kHovered : kNormal);
    QOR::InvokeWidgetRecord(onRelease, this);
    return Report(kClick);
}

// Only a flag of exactly 1 shows the normal frame.
void QC_GUI_BUTTON5::SetEnabled(uint8_t flag) {
    QC_GUI_OBJECT::SetEnabled(flag);
    SetFrame(flag == 1 ? kNormal : kDisabled);
}

void QC_GUI_BUTTON5::AcquireResources() {
    if (!picture) {
        QS_TEXTURE* texture = QOR::AcquireNamedTexture(textureName);
        picture = QOR::MakeQuad(texture, &transform);
        // One frame is a fifth of the strip: a texture 500 wide makes a button 100 wide.
        if (texture) QOR::SetQuadSize(*picture, static_cast<float>(texture->width) * 0.2f, static_cast<float>(texture->height));
        picture->SetHotSpot(4, 0.0f, 0.0f);
        SetFrame(state);
    } else if (!QOR::IsRealTexture(picture->texture)) {
        QOR::GiveQuadTexture(*picture, QOR::AcquireNamedTexture(textureName));
    }
    SetAlpha(alpha);
}

void QC_GUI_BUTTON5::ReleaseResources() {
    if (picture) QOR::ReleaseQuadTexture(*picture);
}

void QC_GUI_BUTTON5::SetAlpha(float value) {
    if (picture) QOR::SetQuadAlpha(*picture, value);
}
