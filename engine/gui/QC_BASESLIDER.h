#pragma once
#include <cstdint>

#include "engine/core/QS_VECTOR2.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/gui/QS_HIT_SHAPE.h"

// A slider along a straight line: a minus button at the start, a plus button at the end and a
// thumb between them, each a circle of the radius. The value runs from the minimum to the
// maximum; the buttons step it, dragging the thumb sets it, snapped down to the step.
class QC_BASESLIDER : public QC_GUI_OBJECT {
public:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kHovered = 1;
    static constexpr int32_t kPressed = 2;

    // The points are screen points; the widget moves to the middle of the inset line.
    QC_BASESLIDER(float partSize, float radius, int32_t id, float scale, float minimum, float maximum, float step,
                  float value, float startX, float startY, float endX, float endY);
    ~QC_BASESLIDER() override;

    QS_GUI_ANSWER* OnMouseUp() override;
    QS_GUI_ANSWER* OnMouseDown() override;
    QS_GUI_ANSWER* OnMouseMove() override;

    // Clamps the value, puts the thumb on it and calls the value record's function.
    virtual void SetValue(float value);
    // The line's ends relative to the widget.
    void SetLine(float startX, float startY, float endX, float endY);
    void SetRange(float minimum, float maximum);

    float thumbLength = 0.0f;
    float minimum = 0.0f;
    float maximum = 100.0f;
    float step = 5.0f;
    float value = 0.0f;
    QS_VECTOR2 start;
    QS_VECTOR2 end;
    float partSize = 0.0f;
    int32_t minusState = kIdle;
    int32_t plusState = kIdle;
    int32_t thumbState = kIdle;
    uint8_t dragging = 0;
    int32_t boundingBox[4] = {};
    QS_VECTOR2 valueStep;
    QS_VECTOR2 thumbOffset;
    QS_VECTOR2 direction;
    QS_HIT_SHAPE minusShape;
    QS_HIT_SHAPE plusShape;
    QS_HIT_SHAPE thumbShape;
    QS_TRANSFORM3 minusTransform;
    QS_TRANSFORM3 plusTransform;
    QS_TRANSFORM3 thumbTransform;
    QS_DELEGATE* valueRecord = nullptr;  // owned
    float scale = 1.5f;
    float radius = 20.0f;
    uint8_t pointsRelative = 0;  // start and end are relative to the widget once rebuilt

protected:
    // Insets the stored points by half a part of size s, centres the widget on them and lays
    // out the line, the range and the value again.
    void ApplyGeometry(float s);
    // The thumb follows the pointer along the line; the value is snapped to the step.
    void Drag();
    QS_VECTOR2 LineStart() const { return {minusTransform.position.x, minusTransform.position.y}; }
    QS_VECTOR2 LineEnd() const { return {plusTransform.position.x, plusTransform.position.y}; }
    QS_VECTOR2 Thumb() const { return {thumbTransform.position.x, thumbTransform.position.y}; }

private:
    bool IsNearTrack() const;
    // Hover of one part: the event code it set, else 0.
    int32_t HoverPart(int32_t& state, const QS_HIT_SHAPE& shape);
};
