/*
 * Draws a slider along a line of arbitrary direction from seven quads that share one texture. The
 * base class handles the values and the pointer, and this code turns the outcome into pictures.
 * Build runs on the first acquisition, when the real frame size is known. After that a new value
 * lays out the fill again, and an answered mouse event also picks the frames of the buttons and
 * the thumb.
 */
#include "engine/gui/QC_GUI_SLIDER13.h"

#include <cmath>
#include <numbers>

#include "engine/core/QS_DELEGATE.h"
#include "engine/graphics/QORPictures.h"
#include "engine/gui/QORWidgetSupport.h"

namespace {
// The base is constructed before the texture member, so its first part size comes from the default
// texture; Build replaces it. The division is whole: a width of 420 gives 32.
float DefaultPartSize() {
    const QS_TEXTURE* texture = QOR::DefaultTexture();
    return texture ? static_cast<float>(texture->width / QC_GUI_SLIDER13::kFrames) : 0.0f;
}

float Distance(QS_VECTOR2 a, QS_VECTOR2 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}
}  // namespace

QC_GUI_SLIDER13::QC_GUI_SLIDER13(int32_t id, std::string_view name, float thumbScale, float min, float max,
                                 float stepSize, float initial, float startX, float startY, float endX, float endY,
                                 float r)
    : QC_BASESLIDER(DefaultPartSize(), r, id, thumbScale, min, max, stepSize, initial, startX, startY, endX, endY),
      textureName(name),
      texture(QOR::DefaultTexture()) {
    typeCode = kTypeCode;
    for (QS_TRANSFORM3* t : {&startCapTransform, &endCapTransform, &bodyTransform, &fillTransform}) t->parent = &transform;
}

void QC_GUI_SLIDER13::AcquireResources() {
    texture = QOR::AcquireNamedTexture(textureName);
    if (!built) {
        Build();
    } else {
        for (QCQuad* quad : {minus.get(), plus.get(), thumb.get(), startCap.get(), endCap.get(), body.get(), fill.get()})
            QOR::GiveQuadTexture(*quad, texture);
    }
    SetAlpha(alpha);
}

void QC_GUI_SLIDER13::MapStripe(QCQuad& quad, float length, int32_t frame) {
    QOR::SetQuadSize(quad, frameWidth, length);
    quad.MapTexelsToSize();
    // Moves the u written by MapTexelsToSize to the frame's column, so it must come after it:
    // frame 10 starts at 10/13. Along the length v passes 1 once the stripe is longer than the
    // texture is high, which is why body and fill repeat.
    const float shift = static_cast<float>(frame) / static_cast<float>(kFrames);
    for (QS_VERTEX& v : quad.quadVertices) v.u += shift;
}

void QC_GUI_SLIDER13::Build() {
    const float s = texture ? static_cast<float>(texture->width / kFrames) : 0.0f;
    const float h = texture ? static_cast<float>(texture->height) : 0.0f;
    partSize = s;
    frameWidth = s;
    frameHeight = h;
    ApplyGeometry(s);
    const QS_VECTOR2 a = LineStart();
    const QS_VECTOR2 b = LineEnd();
    start = a;
    end = b;
    pointsRelative = 1;
    // Puts each cap's inner edge thumbLength from its end of the line. With s = 32, thumbLength =
    // 48 and a line of 300, the caps are centred 32 from the ends and the body fills the 204
    // between them.
    const float inset = thumbLength - s / 2.0f;
    startCapPosition = {a.x + direction.x * inset, a.y + direction.y * inset};
    endCapPosition = {b.x - direction.x * inset, b.y - direction.y * inset};
    bodyPosition = {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f};
    bodyLength = Distance(a, b) - 2.0f * thumbLength;
    thumbOffsetCopy = thumbOffset;
    fillLength = Distance(Thumb(), {a.x + direction.x * thumbLength, a.y + direction.y * thumbLength});

    minus = QOR::MakeQuad(texture, &minusTransform);
    plus = QOR::MakeQuad(texture, &plusTransform);
    thumb = QOR::MakeQuad(texture, &thumbTransform);
    startCap = QOR::MakeQuad(texture, &startCapTransform);
    endCap = QOR::MakeQuad(texture, &endCapTransform);
    body = QOR::MakeQuad(texture, &bodyTransform);
    fill = QOR::MakeQuad(texture, &fillTransform);
    for (QCQuad* quad : {minus.get(), plus.get(), thumb.get(), startCap.get(), endCap.get()}) QOR::SetQuadSize(*quad, s, h);
    startCap->SetStripFrame(kFrames, 0, 9, 0);
    endCap->SetStripFrame(kFrames, 0, 11, 0);
    body->state |= kRepeatBoth;
    fill->state |= kRepeatBoth;
    MapStripe(*body, bodyLength, 10);
    MapStripe(*fill, fillLength, 12);
    for (QCQuad* quad : {minus.get(), plus.get(), thumb.get(), startCap.get(), endCap.get(), body.get(), fill.get()})
        quad->SetHotSpot(4, 0.0f, 0.0f);
    startCapTransform.position = {startCapPosition.x, startCapPosition.y, 0.0f};
    endCapTransform.position = {endCapPosition.x, endCapPosition.y, 0.0f};
    bodyTransform.position = {bodyPosition.x, bodyPosition.y, 0.0f};

    const float pi = std::numbers::pi_v<float>;
    // acos covers only half a turn, so a line that does not run towards greater y takes the angle
    // of the opposite direction plus pi: (0, -1) gives pi/2 + pi.
    const float theta = b.y > a.y ? std::acos(direction.x) : std::acos(-direction.x) + pi;
    for (QS_TRANSFORM3* t : {&minusTransform, &plusTransform, &thumbTransform, &startCapTransform, &endCapTransform})
        t->rotation.z = theta;
    // A stripe's length lies on its y axis, so a quarter turn less lines it up with the slider.
    bodyTransform.rotation.z = theta - pi / 2.0f;
    fillTransform.rotation.z = theta - pi / 2.0f;
    // Set before the two calls below, which return at once while it is clear.
    built = 1;
    ShowPartFrames();
    LayoutFill();
}

void QC_GUI_SLIDER13::LayoutFill() {
    if (!built) return;
    const QS_VECTOR2 a = LineStart();
    const QS_VECTOR2 s{a.x + thumbOffset.x, a.y + thumbOffset.y};
    fillLength = Distance(Thumb(), s);
    MapStripe(*fill, fillLength, 12);
    // Hung by the middle of its top edge, so the fill grows from the start point towards the
    // thumb.
    fill->SetHotSpot(1, 0.0f, 0.0f);
    fillPosition = s;
    fillTransform.position = {s.x, s.y, 0.0f};
}

void QC_GUI_SLIDER13::ShowPartFrames() {
    if (!built) return;
    // Each state counts from 0 within its part's own three frames: plusState 1 shows frame 4,
    // thumbState 2 shows frame 8.
    minus->SetStripFrame(kFrames, 0, minusState, 0);
    plus->SetStripFrame(kFrames, 0, plusState + 3, 0);
    thumb->SetStripFrame(kFrames, 0, thumbState + 6, 0);
}

void QC_GUI_SLIDER13::SetValue(float v) {
    QC_BASESLIDER::SetValue(v);
    LayoutFill();
}

QS_GUI_ANSWER* QC_GUI_SLIDER13::Follow(QS_GUI_ANSWER* result) {
    if (result) {
        LayoutFill();
        ShowPartFrames();
    }
    return result;
}

QS_GUI_ANSWER* QC_GUI_SLIDER13::OnMouseMove() { return Follow(QC_BASESLIDER::OnMouseMove()); }
QS_GUI_ANSWER* QC_GUI_SLIDER13::OnMouseDown() { return Follow(QC_BASESLIDER::OnMouseDown()); }

QS_GUI_ANSWER* QC_GUI_SLIDER13::OnMouseUp() {
    // The pictures are brought up to date before the release record is called.
    QS_GUI_ANSWER* result = Follow(QC_BASESLIDER::OnMouseUp());
    if (result && onRelease && onRelease->function) QS_DELEGATE::Invoke(onRelease, 0);
    return result;
}

void QC_GUI_SLIDER13::Draw() {
    if (!visible || !built) return;
    for (QCQuad* quad : {startCap.get(), endCap.get(), body.get(), fill.get(), minus.get(), plus.get(), thumb.get()})
        quad->Draw();
}

void QC_GUI_SLIDER13::ReleaseResources() {
    // One texture serves all the quads, so it is released once here; the quads then get the
    // default one and keep no pointer to the released texture.
    QOR::ReleaseHeldTexture(texture);
    texture = QOR::DefaultTexture();
    if (!built) return;
    for (QCQuad* quad : {minus.get(), plus.get(), thumb.get(), startCap.get(), endCap.get(), body.get(), fill.get()})
        QOR::GiveQuadTexture(*quad, texture);
}

void QC_GUI_SLIDER13::SetAlpha(float value) {
    if (!built) return;
    for (QCQuad* quad : {minus.get(), plus.get(), thumb.get(), startCap.get(), endCap.get(), body.get(), fill.get()})
        QOR::SetQuadAlpha(*quad, value);
}
