/*
 * Runs a check box whose state is also the strip frame it shows. A checked box has to stay in its
 * checked state, so its hover and press are kept apart in hoveredWhileChecked and pressLatch.
 * OnMouseMove prepares the hover, OnMouseDown sets the latch, and OnMouseUp changes the checked
 * state only while the latch is set.
 */
#include "engine/gui/QC_GUI_CHECKBOX5.h"

#include "engine/graphics/QORPictures.h"
#include "engine/gui/QORWidgetSupport.h"

QC_GUI_CHECKBOX5::QC_GUI_CHECKBOX5(int32_t id, std::string_view name)
    : QC_GUI_CHECKBOX_INTERFACE(id), textureName(name) {
    typeCode = kTypeCode;
}

void QC_GUI_CHECKBOX5::ShowFrame(int32_t frame) {
    if (picture) picture->SetStripFrame(5, 0, frame, 0);
}

void QC_GUI_CHECKBOX5::SetChecked(uint8_t checked, uint8_t) {
    state = checked ? kChecked : kUnchecked;
    ShowFrame(state);
}

void QC_GUI_CHECKBOX5::AcquireResources() {
    QS_TEXTURE* texture = QOR::AcquireNamedTexture(textureName);
    if (!pictureCreated) {
        pictureCreated = 1;
        picture = QOR::MakeQuad(texture, &transform);
        // The width is one of five frames. Without a texture both sizes are 0, and so is the hit
        // rectangle.
        const float w = texture ? static_cast<float>(texture->width) * 0.2f : 0.0f;
        const float h = texture ? static_cast<float>(texture->height) : 0.0f;
        shape.type = QS_HIT_SHAPE::kRectangle;
        // For a rectangle, radius holds the width.
        shape.radius = w;
        shape.height = h;
        shape.transform = &transform;
        QOR::SetQuadSize(*picture, w, h);
        picture->SetHotSpot(4, 0.0f, 0.0f);
        ShowFrame(state);
    } else {
        QOR::GiveQuadTexture(*picture, texture);
    }
    SetAlpha(alpha);
}

void QC_GUI_CHECKBOX5::ReleaseResources() {
    if (picture) QOR::ReleaseQuadTexture(*picture);
}

void QC_GUI_CHECKBOX5::SetAlpha(float value) {
    if (picture) QOR::SetQuadAlpha(*picture, value);
}

// The picture and the hit rectangle are resized together, so the area that reacts matches what is
// drawn.
void QC_GUI_CHECKBOX5::SetSize(int32_t width, int32_t height) {
    if (!picture) return;
    QOR::SetQuadSize(*picture, static_cast<float>(width), static_cast<float>(height));
    shape.radius = static_cast<float>(width);
    shape.height = static_cast<float>(height);
    picture->SetHotSpot(4, 0.0f, 0.0f);
}

// The pressed state matches no branch, so it lasts through pointer moves until OnMouseUp.
QS_GUI_ANSWER* QC_GUI_CHECKBOX5::OnMouseMove() {
    answer.eventCode = 0;
    const bool inside = QOR::HitTestShape(shape, pointerX, pointerY);
    if (inside) {
        if (state == kChecked) {
            hoveredWhileChecked = 1;
            focus = 1;
            QOR::InvokeWidgetRecord(onHoverEnter, this);
            answer.eventCode = kHoverEnter;
        } else if (state == kUnchecked) {
            state = kHovered;
            QOR::InvokeWidgetRecord(onHoverEnter, this);
            answer.eventCode = kHoverEnter;
            focus = 1;
        }
    } else if (state == kChecked) {
        hoveredWhileChecked = 0;
        // Dropping the latch when the pointer leaves a checked box cancels the press, and the box
        // stays checked.
        pressLatch = 0;
    } else if (state == kHovered) {
        state = kUnchecked;
        pressLatch = 0;
        QOR::InvokeWidgetRecord(onHoverLeave, this);
        answer.eventCode = kHoverLeave;
        focus = 0;
    }
    ShowFrame(state);
    return answer.eventCode != 0 ? &answer : nullptr;
}

// An unchecked box moves to the pressed state, while a checked one keeps its state and is marked
// by the latch alone.
QS_GUI_ANSWER* QC_GUI_CHECKBOX5::OnMouseDown() {
    answer.eventCode = 0;
    if (state == kHovered && focus) {
        state = kPressed;
    } else if (!(state == kChecked && hoveredWhileChecked)) {
        return nullptr;
    }
    ShowFrame(state);
    pressLatch = 1;
    QOR::InvokeWidgetRecord(onPress, this);
    return Report(kPress);
}

// A full click takes an unchecked box through 0, 1, 2 and 3. The next click takes it from 3 to 1,
// unchecked but still hovered.
QS_GUI_ANSWER* QC_GUI_CHECKBOX5::OnMouseUp() {
    answer.eventCode = 0;
    if (!pressLatch) return nullptr;
    if (state == kChecked) {
        state = kHovered;
    } else if (state == kPressed) {
        state = kChecked;
    } else {
        return nullptr;
    }
    ShowFrame(state);
    pressLatch = 0;
    QOR::InvokeWidgetRecord(onRelease, this);
    return Report(kClick);
}

void QC_GUI_CHECKBOX5::Draw() {
    if (!visible || !picture) return;
    if (state == kChecked) {
        // A checked box is drawn twice, first the box frame for its hover and press, then the mark
        // over it. The picture is left on the mark frame, in step with the state.
        ShowFrame(hoveredWhileChecked && pressLatch ? 2 : hoveredWhileChecked ? 1 : 0);
        picture->Draw();
        ShowFrame(kChecked);
    }
    picture->Draw();
}
