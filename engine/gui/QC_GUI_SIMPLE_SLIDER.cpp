/*
 * Turns pointer positions into a value by sliding a runner quad along a bar quad. A press on the
 * runner starts a drag, moves feed the pointer's x to SetValueFromX, and the release ends it. The
 * runner's transform hangs under the bar's, and the bar's under the widget's, so moving the widget
 * carries both and the hit rectangle. The first acquisition builds the quads and measures the
 * track; before it nothing can be pressed or drawn.
 */
#include "engine/gui/QC_GUI_SIMPLE_SLIDER.h"

#include <cmath>

#include "engine/graphics/QORPictures.h"
#include "engine/gui/QORWidgetSupport.h"

QC_GUI_SIMPLE_SLIDER::QC_GUI_SIMPLE_SLIDER(int32_t id, std::string_view progressName, std::string_view runnerName)
    : QC_GUI_OBJECT(id), progressTextureName(progressName), runnerTextureName(runnerName) {
    barTransform.parent = &transform;
    runnerTransform.parent = &barTransform;
}

void QC_GUI_SIMPLE_SLIDER::AcquireResources() {
    QS_TEXTURE* barTexture = QOR::AcquireNamedTexture(progressTextureName);
    QS_TEXTURE* runnerTexture = QOR::AcquireNamedTexture(runnerTextureName);
    if (bar && runner && shape) {
        QOR::GiveQuadTexture(*bar, barTexture);
        QOR::GiveQuadTexture(*runner, runnerTexture);
        SetAlpha(alpha);
        return;
    }
    bar = QOR::MakeQuad(barTexture, &barTransform);
    barHeight = QOR::QuadHeight(*bar);
    // Half the texture's width, since the empty and the full bar lie side by side in it.
    barWidth = barTexture ? static_cast<float>(barTexture->width) / 2.0f : 0.0f;
    QOR::SetQuadSize(*bar, barWidth, barHeight);
    bar->SetHotSpot(4, 0.0f, 0.0f);
    runner = QOR::MakeQuad(runnerTexture, &runnerTransform);
    runner->SetHotSpot(4, 0.0f, 0.0f);
    runnerWidth = QOR::QuadWidth(*runner);
    runnerHeight = QOR::QuadHeight(*runner);
    // The distance the runner's middle can travel: a bar 200 wide with a runner 20 wide leaves
    // 180.
    trackLength = barWidth - runnerWidth;
    shape = std::make_unique<QS_HIT_SHAPE>();
    shape->type = QS_HIT_SHAPE::kRectangle;
    shape->radius = runnerWidth;
    shape->height = runnerHeight;
    shape->transform = &runnerTransform;
    QS_TRANSFORM3 world;
    barTransform.GetWorld(world);
    // Places the runner for the value held so far by turning it into a screen x, the inverse of
    // what SetValueFromX computes.
    SetValueFromX(static_cast<int32_t>(world.position.x - trackLength / 2.0f + trackLength * value));
    SetAlpha(alpha);
}

// With the bar's middle at 400 and a track of 180, left is 310: x 355 gives value 0.25 and a
// runner 45 left of the middle, while x 600 is held at 490 and gives 1.
void QC_GUI_SIMPLE_SLIDER::SetValueFromX(int32_t x) {
    QS_TRANSFORM3 world;
    barTransform.GetWorld(world);
    const float left = world.position.x - trackLength / 2.0f;
    float at = static_cast<float>(x);
    if (at < left) at = std::trunc(left);
    if (at > left + trackLength) at = std::trunc(left + trackLength);
    // A runner as wide as the bar has no track: it stays in the middle at value 0.
    value = trackLength > 0.0f ? (at - left) / trackLength : 0.0f;
    runnerTransform.position = {value * trackLength - trackLength / 2.0f, 0.0f, 0.0f};
}

QS_GUI_ANSWER* QC_GUI_SIMPLE_SLIDER::OnMouseDown() {
    answer.eventCode = 0;
    if (!shape || !QOR::HitTestShape(*shape, pointerX, pointerY)) return nullptr;
    dragging = 1;
    return Report(kPress);
}

QS_GUI_ANSWER* QC_GUI_SIMPLE_SLIDER::OnMouseMove() {
    // There is no hit test here, so a drag goes on when the pointer leaves the runner.
    if (!dragging) return nullptr;
    SetValueFromX(static_cast<int32_t>(pointerX));
    return Report(kDrag);
}

QS_GUI_ANSWER* QC_GUI_SIMPLE_SLIDER::OnMouseUp() {
    if (!dragging) return nullptr;
    dragging = 0;
    return Report(kClick);
}

void QC_GUI_SIMPLE_SLIDER::Draw() {
    if (!visible || !bar) return;
    QS_TRANSFORM3 barWorld;
    barTransform.GetWorld(barWorld);
    QS_TRANSFORM3 runnerWorld;
    runnerTransform.GetWorld(runnerWorld);
    const int32_t w = static_cast<int32_t>(barWidth);
    const int32_t h = static_cast<int32_t>(barHeight);
    // The share of the bar up to the runner's middle, which differs from the value: at value 0 a
    // runner 20 wide on a bar 200 wide gives 0.05, so 10 pixels are filled.
    const float f = barWidth > 0.0f ? (runnerWorld.position.x - (barWorld.position.x - barWidth / 2.0f)) / barWidth : 0.0f;
    const float left = barWorld.position.x - barWidth / 2.0f;
    const float top = barWorld.position.y - barHeight / 2.0f;
    // DrawRegion places the quad by its upper left corner on the bar's own transform, which has
    // a parent: draw from a parentless copy of the world transform instead.
    QS_TRANSFORM3* own = bar->transform;
    QS_TRANSFORM3 flat = barWorld;
    flat.parent = nullptr;
    flat.anchor = {0.0f, 0.0f, 0.0f};
    bar->transform = &flat;
    bar->DrawRegion(left, top, 0.0f, 0.0f, 0.5f, 1.0f, w, h);
    bar->DrawRegion(left, top, 0.5f, 0.0f, 0.5f + f * 0.5f, 1.0f, static_cast<int32_t>(f * barWidth), h);
    // flat ends with this call, so the quad must get its own transform back; its full size and
    // centred hot spot are then restored too.
    bar->transform = own;
    QOR::SetQuadSize(*bar, barWidth, barHeight);
    bar->SetHotSpot(4, 0.0f, 0.0f);
    runner->Draw();
}

void QC_GUI_SIMPLE_SLIDER::ReleaseResources() {
    if (bar) QOR::ReleaseQuadTexture(*bar);
    if (runner) QOR::ReleaseQuadTexture(*runner);
}

void QC_GUI_SIMPLE_SLIDER::SetAlpha(float value) {
    if (bar) QOR::SetQuadAlpha(*bar, value);
    if (runner) QOR::SetQuadAlpha(*runner, value);
}
