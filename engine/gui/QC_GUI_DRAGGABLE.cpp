#include "engine/gui/QC_GUI_DRAGGABLE.h"

#include "engine/core/QS_DELEGATE.h"
#include "engine/gui/QORWidgetSupport.h"
#include "engine/platform/QCInput.h"

namespace {
// Whether the input's pointer lies inside the shape now.
bool PointerInside(const QS_HIT_SHAPE& shape) {
    return QOR::gMouse && QOR::HitTestShape(shape, static_cast<float>(QOR::gMouse[0]), static_cast<float>(QOR::gMouse[1]));
}
}  // namespace

QC_GUI_DRAGGABLE::QC_GUI_DRAGGABLE(int32_t id, int32_t canMove) : QC_GUI_OBJECT(id), movable(canMove) {}

QC_GUI_DRAGGABLE::~QC_GUI_DRAGGABLE() { delete dragRecord; }

QS_GUI_ANSWER* QC_GUI_DRAGGABLE::OnMouseMove() {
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
    // Runs after the hover checks so that kDrag replaces a hover code from the same move; the
    // hover record has still been invoked.
    if (dragging && movable) {
        SetPosition(pointerX - static_cast<float>(grabX), pointerY - static_cast<float>(grabY), 0.0f);
        if (dragRecord && dragRecord->function) QOR::InvokeWidgetRecord(dragRecord, this);
        answer.eventCode = kDrag;
    }
    return answer.eventCode != 0 ? &answer : nullptr;
}

QS_GUI_ANSWER* QC_GUI_DRAGGABLE::OnMouseDown() {
    answer.eventCode = 0;
    if (QOR::LeftButtonState() != QCInput::kPressed) return nullptr;
    // A child that answered the pointer leaving it kept that move from the panel, and a window in
    // front may have kept it from the whole tree: a hover the pointer has left is over.
    if (hovered && !PointerInside(shape)) hovered = 0;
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

QS_GUI_ANSWER* QC_GUI_DRAGGABLE::OnMouseUp() {
    answer.eventCode = 0;
    if (QOR::LeftButtonState() != QCInput::kReleased) return nullptr;
    // The release ends a drag wherever the pointer is: a fast move can take it off the panel
    // for one move, and the drag must not outlive the button.
    dragging = 0;
    if (!hovered || !focus) return nullptr;
    QOR::InvokeWidgetRecord(onRelease, this);
    return Report(kClick);
}
