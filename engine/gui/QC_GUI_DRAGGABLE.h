#pragma once
#include <cstdint>

#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/gui/QS_HIT_SHAPE.h"

// The pointer handling that the panel and the nine-slice panel share: hover by their hit shape,
// press, drag while movable, release.
class QC_GUI_DRAGGABLE : public QC_GUI_OBJECT {
public:
    QC_GUI_DRAGGABLE(int32_t id, int32_t movable);
    ~QC_GUI_DRAGGABLE() override;

    QS_GUI_ANSWER* OnMouseUp() override;
    QS_GUI_ANSWER* OnMouseDown() override;
    QS_GUI_ANSWER* OnMouseMove() override;

    int32_t movable;
    QS_DELEGATE* dragRecord = nullptr;  // owned
    int32_t grabX = 0;
    int32_t grabY = 0;
    QS_HIT_SHAPE shape;
    uint8_t hovered = 0;
    uint8_t dragging = 0;
};
