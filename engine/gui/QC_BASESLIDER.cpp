/*
 * Turns pointer events into a clamped value on a line between two end buttons. Layout runs as a
 * chain: ApplyGeometry insets the points, SetLine places the ends, SetRange works out the pixels
 * per unit and SetValue places the thumb. The mouse handlers take the parts through idle, hovered
 * and pressed, so a move has to hover a part before a press can take it. The release then applies
 * the step or settles the dragged value.
 */
#include "engine/gui/QC_BASESLIDER.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QORNumber.h"
#include "engine/core/QS_DELEGATE.h"
#include "engine/gui/QORWidgetSupport.h"
#include "engine/platform/QCInput.h"

namespace {
QS_VECTOR2 operator+(QS_VECTOR2 a, QS_VECTOR2 b) { return {a.x + b.x, a.y + b.y}; }
QS_VECTOR2 operator-(QS_VECTOR2 a, QS_VECTOR2 b) { return {a.x - b.x, a.y - b.y}; }
QS_VECTOR2 operator*(QS_VECTOR2 a, float k) { return {a.x * k, a.y * k}; }
float Length(QS_VECTOR2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }

void Place(QS_TRANSFORM3& transform, QS_VECTOR2 at) {
    transform.position = {at.x, at.y, 0.0f};
}

// The shape stores the address of the transform and not a copy, so the transform has to live as
// long as the shape.
void MakeCircle(QS_HIT_SHAPE& shape, float radius, QS_TRANSFORM3& transform) {
    shape.type = QS_HIT_SHAPE::kCircle;
    shape.radius = radius;
    shape.transform = &transform;
}
}  // namespace

QC_BASESLIDER::QC_BASESLIDER(float part, float r, int32_t id, float thumbScale, float min, float max, float stepSize,
                             float initial, float startX, float startY, float endX, float endY)
    : QC_GUI_OBJECT(id),
      minimum(min),
      maximum(max),
      step(stepSize),
      value(initial),
      start{startX, startY},
      end{endX, endY},
      partSize(part),
      scale(thumbScale),
      radius(r) {
    // The parts hang on the widget's transform, so their positions are offsets from it.
    // ApplyGeometry comes last because it ends in SetValue, which needs the range and the value;
    // inside a constructor that virtual call runs this class's version.
    minusTransform.parent = &transform;
    plusTransform.parent = &transform;
    thumbTransform.parent = &transform;
    MakeCircle(minusShape, r, minusTransform);
    MakeCircle(plusShape, r, plusTransform);
    MakeCircle(thumbShape, r, thumbTransform);
    ApplyGeometry(static_cast<float>(static_cast<int32_t>(part)));
}

QC_BASESLIDER::~QC_BASESLIDER() {
    delete valueRecord;
}

// With points (0,0) and (200,0), s = 40 and scale 1.5, the inset ends are x = 20 and 180 and the
// widget moves to x = 100. The ends become -80 and 80 relative to it, and thumbLength is 60.
void QC_BASESLIDER::ApplyGeometry(float s) {
    const QS_VECTOR2 d = end - start;
    const float length = Length(d);
    // Coinciding points keep the zero vector, which avoids a division by zero.
    const QS_VECTOR2 dir = length != 0.0f ? d * (1.0f / length) : d;
    QS_VECTOR2 a = start + dir * (s / 2.0f);
    QS_VECTOR2 b = end - dir * (s / 2.0f);
    const QS_VECTOR2 middle = (a + b) * 0.5f;
    SetPosition(middle.x, middle.y, 0.0f);
    a = a - middle;
    b = b - middle;
    thumbLength = scale * s;
    SetLine(a.x, a.y, b.x, b.y);
}

void QC_BASESLIDER::SetLine(float startX, float startY, float endX, float endY) {
    const QS_VECTOR2 a{startX, startY};
    const QS_VECTOR2 b{endX, endY};
    Place(minusTransform, a);
    Place(plusTransform, b);
    const float length = Length(b - a);
    // When both ends coincide the previous direction is kept, since a zero line has none.
    if (length != 0.0f) direction = (b - a) * (1.0f / length);
    const int32_t r = static_cast<int32_t>(radius);
    boundingBox[0] = std::min(static_cast<int32_t>(a.x), static_cast<int32_t>(b.x)) - r;
    boundingBox[1] = std::min(static_cast<int32_t>(a.y), static_cast<int32_t>(b.y)) - r;
    boundingBox[2] = std::max(static_cast<int32_t>(a.x), static_cast<int32_t>(b.x)) + r;
    boundingBox[3] = std::max(static_cast<int32_t>(a.y), static_cast<int32_t>(b.y)) + r;
    SetRange(minimum, maximum);
}

// A thumb length is reserved at each end of the line. With ends at -80 and 80, thumbLength 60 and
// a range of 0 to 100, (160 - 120) / 100 gives 0.4 pixels per unit, so value 50 puts the thumb at
// -80 + 60 + 20 = 0, the middle.
void QC_BASESLIDER::SetRange(float min, float max) {
    minimum = min;
    maximum = max;
    // An empty range has no pixels per unit: the thumb stays at the start.
    const float unit = max == min ? 0.0f : (Length(LineEnd() - LineStart()) - 2.0f * thumbLength) / std::fabs(max - min);
    valueStep = direction * unit;
    thumbOffset = direction * thumbLength;
    SetValue(value);
}

// The minimum is applied last and wins if the range is reversed. The record runs on every call,
// also when the value did not change, and after the thumb has been placed.
void QC_BASESLIDER::SetValue(float v) {
    value = std::max(std::min(v, maximum), minimum);
    Place(thumbTransform, LineStart() + thumbOffset + valueStep * (value - minimum));
    if (valueRecord && valueRecord->function) QS_DELEGATE::Invoke(valueRecord, 0);
}

// Accepts an ellipse around the track: the two distances to the ends may exceed the track length
// by 5 percent. On a 100 pixel track, 15 pixels off the middle gives about 104.4 and is near,
// while 20 pixels gives about 107.7 and is not.
bool QC_BASESLIDER::IsNearTrack() const {
    QS_VECTOR2 p1 = start;
    QS_VECTOR2 p2 = end;
    if (pointsRelative) {
        QS_TRANSFORM3 world;
        transform.GetWorld(world);
        const QS_VECTOR2 offset{world.position.x, world.position.y};
        p1 = p1 + offset;
        p2 = p2 + offset;
    }
    const QS_VECTOR2 pointer{pointerX, pointerY};
    const float l = Length(p2 - p1);
    const float d1 = Length(pointer - p1);
    const float d2 = Length(pointer - p2);
    return 0.05f * l >= d1 + d2 - l;
}

// A pressed part matches neither branch, so it keeps its state when the pointer slips off its
// circle and a drag can go on.
int32_t QC_BASESLIDER::HoverPart(int32_t& state, const QS_HIT_SHAPE& shape) {
    const bool inside = QOR::HitTestShape(shape, pointerX, pointerY);
    if (state == kIdle && inside) {
        state = kHovered;
        return kHoverEnter;
    }
    if (state == kHovered && !inside) {
        state = kIdle;
        dragging = 0;
        return kHoverLeave;
    }
    return 0;
}

QS_GUI_ANSWER* QC_BASESLIDER::OnMouseMove() {
    answer.eventCode = 0;
    const bool near = IsNearTrack();
    focus = near ? 1 : 0;
    if (near) {
        // A part is tested only if the ones before it gave no event, so one move reports at most
        // one hover change, and the thumb is dragged only on a move without one.
        int32_t code = HoverPart(minusState, minusShape);
        if (code == 0) code = HoverPart(plusState, plusShape);
        if (code == 0) code = HoverPart(thumbState, thumbShape);
        answer.eventCode = code;
        if (code == 0 && thumbState == kPressed && dragging) Drag();
    } else if (thumbState == kPressed) {
        // Leaving the track area ends the drag as a release would: SetValue puts the thumb on the
        // snapped value and calls the record.
        dragging = 0;
        thumbState = kHovered;
        SetValue(value);
        answer.eventCode = kValueChanged;
    }
    return answer.eventCode != 0 ? &answer : nullptr;
}

// Moves the thumb freely but snaps the value. With 0.4 pixels per unit, thumbLength 60, minimum 0
// and step 5, a thumb 81 pixels along gives 52.5, floored to 52 and snapped to 50; the thumb stays
// at 81 until SetValue moves it to 80.
void QC_BASESLIDER::Drag() {
    QS_TRANSFORM3 minusWorld;
    minusTransform.GetWorld(minusWorld);
    const QS_VECTOR2 v = QS_VECTOR2{pointerX, pointerY} - QS_VECTOR2{minusWorld.position.x, minusWorld.position.y};
    const QS_VECTOR2 a = LineStart();
    const QS_VECTOR2 b = LineEnd();
    const QS_VECTOR2 line = b - a;
    const float lv = Length(v);
    const float ll = Length(line);
    // The dot product over the line length is the pointer's distance along the line, so sideways
    // movement has no effect.
    float p = (lv == 0.0f || ll == 0.0f) ? lv : (v.x * line.x + v.y * line.y) / ll;
    p = std::max(p, 0.0f);
    Place(thumbTransform, a + direction * p);
    const float unit = Length(valueStep);
    float raw = unit != 0.0f ? std::floor((Length(Thumb() - a) - thumbLength) / unit + minimum) : minimum;
    // Snapping divides by the whole step; a step below 1 leaves the value unsnapped.
    const int32_t wholeStep = static_cast<int32_t>(step);
    // A track shorter than its thumb leaves a unit near zero and a raw value beyond any integer.
    if (wholeStep >= 1) raw -= static_cast<float>(QOR::FloatToInt32(raw) % wholeStep);
    value = raw;
    // Values less than one step from an end go to that end, and the thumb with them. With 0 to 100
    // and step 5, anything above 95 becomes 100, which also catches a pointer beyond the far end.
    if (value > maximum - step) {
        value = maximum;
        Place(thumbTransform, b - thumbOffset);
    } else if (value < minimum + step) {
        value = minimum;
        Place(thumbTransform, a + thumbOffset);
    }
    answer.eventCode = kValueChanged;
}

QS_GUI_ANSWER* QC_BASESLIDER::OnMouseDown() {
    answer.eventCode = 0;
    if (focus && QOR::LeftButtonState() == QCInput::kPressed) {
        // Only the first hovered part is pressed, in the order minus, plus, thumb.
        for (int32_t* state : {&minusState, &plusState, &thumbState}) {
            if (*state != kHovered) continue;
            *state = kPressed;
            dragging = 1;
            answer.eventCode = kPress;
            break;
        }
    }
    // Runs for every press the widget receives, whether or not a part was hit.
    if (onPress && onPress->function) QS_DELEGATE::Invoke(onPress, 0);
    return answer.eventCode != 0 ? &answer : nullptr;
}

QS_GUI_ANSWER* QC_BASESLIDER::OnMouseUp() {
    answer.eventCode = 0;
    if (QOR::LeftButtonState() == QCInput::kReleased) {
        int32_t* pressed = minusState == kPressed  ? &minusState
                           : plusState == kPressed ? &plusState
                           : thumbState == kPressed ? &thumbState
                                                    : nullptr;
        if (pressed) {
            // The buttons act on release, and SetValue clamps a step that passes the end. For the
            // thumb the unchanged value is set again to align it and call the record.
            SetValue(pressed == &minusState ? value - step : pressed == &plusState ? value + step : value);
            *pressed = kHovered;
            dragging = 0;
            answer.eventCode = kValueChanged;
        }
    }
    if (onRelease && onRelease->function) QS_DELEGATE::Invoke(onRelease, 0);
    return answer.eventCode != 0 ? &answer : nullptr;
}
