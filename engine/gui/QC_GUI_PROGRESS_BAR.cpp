/*
 * Draws a progress bar as two sprites on one transform, the fill over the empty bar. Acquisition
 * settles the size and then runs UpdateProgress, which cuts the fill and also calls the completion
 * record, so acquiring a bar that is already done can fire it.
 */
#include "engine/gui/QC_GUI_PROGRESS_BAR.h"

#include "engine/core/QORParse.h"
#include "engine/core/QS_DELEGATE.h"
#include "engine/gui/QORWidgetSupport.h"

namespace {
// Frees the sprite's own transform first and clears the ownership flag, because the new transform
// is a member of the widget.
void ShareTransform(G_SPRITE& sprite, QS_TRANSFORM3* transform) {
    if (sprite.ownsTransform) delete sprite.transform;
    sprite.transform = transform;
    sprite.ownsTransform = 0;
}

// Vertices 0 and 3 form the left edge, 1 and 2 the right.
void SetU(G_SPRITE& sprite, float u0, float u1) {
    sprite.quad[0].u = sprite.quad[3].u = u0;
    sprite.quad[1].u = sprite.quad[2].u = u1;
    sprite.quad[0].v = sprite.quad[1].v = 0.0f;
    sprite.quad[2].v = sprite.quad[3].v = 1.0f;
}
}  // namespace

QC_GUI_PROGRESS_BAR::QC_GUI_PROGRESS_BAR() : QC_BASEPROGRESS(-1) {
    typeCode = kTypeCode;
    ShareTransform(background, &transform);
    ShareTransform(fill, &transform);
}

bool QC_GUI_PROGRESS_BAR::LoadXml(pugi::xml_node element) {
    pugi::xml_attribute id = element.attribute("ID");
    if (!id) return false;
    answer.id = QOR::ToInt(id.value());
    background.LoadFromXml(element);
    fill.LoadFromXml(element);
    return true;
}

void QC_GUI_PROGRESS_BAR::AcquireResources() {
    background.AcquireTexture();
    fill.AcquireTexture();
    if (width == -1.0f) {
        width = background.width / 2.0f;
        height = background.height;
    }
    background.SetSize(width, height);
    SetU(background, 0.0f, 0.5f);
    UpdateProgress();
    SetAlpha(alpha);
}

void QC_GUI_PROGRESS_BAR::UpdateProgress() {
    // With width 200 and fraction 0.25 the fill is 50 wide, shows u 0.5 to 0.625 and starts 100
    // left of the middle.
    fill.SetSize(fraction * width, height);
    SetU(fill, 0.5f, 0.5f + fraction * 0.5f);
    fill.SetHotSpot(3, width / 2.0f, 0.0f);
    // The record is called once per completion: only a pass with done clear arms it again.
    if (!done) {
        armed = 1;
    } else if (armed) {
        if (completionRecord && completionRecord->function) QOR::InvokeWidgetRecord(completionRecord, this);
        armed = 0;
    }
}

void QC_GUI_PROGRESS_BAR::ReleaseResources() {
    background.ReleaseTexture();
    fill.ReleaseTexture();
}

void QC_GUI_PROGRESS_BAR::SetAlpha(float value) {
    QOR::SetVerticesAlpha(background.quad, 4, value);
    QOR::SetVerticesAlpha(fill.quad, 4, value);
}

void QC_GUI_PROGRESS_BAR::Draw() {
    if (!visible) return;
    background.Draw();
    fill.Draw();
}
