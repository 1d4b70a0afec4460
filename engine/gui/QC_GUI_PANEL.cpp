#include "engine/gui/QC_GUI_PANEL.h"

#include "engine/core/QS_DELEGATE.h"
#include "engine/graphics/QORPictures.h"
#include "engine/gui/QORWidgetSupport.h"
#include "engine/platform/QCInput.h"

QC_GUI_PANEL::QC_GUI_PANEL(int32_t id, std::string_view name) : QC_GUI_OBJECT(id), textureName(name) {
    typeCode = kTypeCode;
}

QC_GUI_PANEL::~QC_GUI_PANEL() {
    delete dragRecord;
}

void QC_GUI_PANEL::AcquireResources() {
    QS_TEXTURE* texture = QOR::AcquireNamedTexture(textureName);
    if (!pictureCreated) {
        pictureCreated = 1;
        picture = QOR::MakeQuad(texture, &transform);
        picture->SetHotSpot(4, 0.0f, 0.0f);
        width = QOR::QuadWidth(*picture);
        height = QOR::QuadHeight(*picture);
        shape.type = QS_HIT_SHAPE::kRectangle;
        shape.radius = width;
        shape.height = height;
        shape.transform = &transform;
    } else {
        QOR::GiveQuadTexture(*picture, texture);
    }
    SetAlpha(alpha);
}

void QC_GUI_PANEL::ReleaseResources() {
    if (picture) QOR::ReleaseQuadTexture(*picture);
}

void QC_GUI_PANEL::SetAlpha(float value) {
    if (picture) QOR::SetQuadAlpha(*picture, value);
}

void QC_GUI_PANEL::SetSize(int32_t w, int32_t h) {
    width = static_cast<float>(w);
    height = static_cast<float>(h);
    if (picture) {
        QOR::SetQuadSize(*picture, width, height);
        picture->SetHotSpot(4, 0.0f, 0.0f);
    }
    if (shape.type == QS_HIT_SHAPE::kRectangle) {
        shape.radius = width;
        shape.height = height;
    }
}

QS_GUI_ANSWER* QC_GUI_PANEL::OnMouseMove() {
    answer.eventCode = 0;
    const bool inside = QOR::HitTestShape(shape, pointerX, pointerY);
    if (inside && !hovered) {
        QOR::InvokeWidgetRecord(onHoverEnter, this);
        answer.eventCode = kHoverEnter;
        hovered = 1;
    } else if (!inside && hovered) {
        QOR::InvokeWidgetRecord(onHoverLeave, this);
        answer.eventCode = kHoverLeave;
        hovered = 0;
    }
    if (dragging && movable) {
        SetPosition(pointerX - static_cast<float>(grabX), pointerY - static_cast<float>(grabY), 0.0f);
        if (dragRecord && dragRecord->function) QOR::InvokeWidgetRecord(dragRecord, this);
        answer.eventCode = kDrag;
    }
    return answer.eventCode != 0 ? &answer : nullptr;
}

QS_GUI_ANSWER* QC_GUI_PANEL::OnMouseDown() {
    answer.eventCode = 0;
    if (QOR::LeftButtonState() != QCInput::kPressed) return nullptr;
    if (!hovered) {
        focus = 0;
        return nullptr;
    }
    dragging = 1;
    focus = 1;
    grabX = static_cast<int32_t>(pointerX - transform.position.x);
    grabY = static_cast<int32_t>(pointerY - transform.position.y);
    QOR::InvokeWidgetRecord(onPress, this);
    return Report(kPress);
}

QS_GUI_ANSWER* QC_GUI_PANEL::OnMouseUp() {
    answer.eventCode = 0;
    if (!hovered || !focus || QOR::LeftButtonState() != QCInput::kReleased) return nullptr;
    dragging = 0;
    QOR::InvokeWidgetRecord(onRelease, this);
    return Report(kClick);
}

void QC_GUI_PANEL::Draw() {
    if (visible && picture) picture->Draw();
}
