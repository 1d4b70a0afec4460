/*
 * Wraps one animation as a widget: the XML element configures the animation, and updating,
 * drawing, sizes and texture calls are forwarded to it. The widget adds its own transform,
 * visibility and alpha.
 */
#include "engine/gui/QC_GUI_IMAGE.h"

#include "engine/core/QORParse.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/gui/QORWidgetSupport.h"

QC_GUI_IMAGE::QC_GUI_IMAGE(pugi::xml_node element)
    : QC_GUI_OBJECT(QOR::ToInt(element.attribute("ID").value())), animation(std::make_unique<G_ANIMATION>()) {
    typeCode = kTypeCode;
    animation->Reset();
    // The animation's transform is replaced by a member of this widget, so ownsTransform is
    // cleared: that member must never be deleted through the pointer.
    delete animation->transform;
    animation->transform = &transform;
    animation->ownsTransform = 0;
    animation->LoadFromXml(element);
    if (pugi::xml_attribute spot = element.attribute("HOT_SPOT"))
        animation->SetHotSpot(QOR::ParseHotSpot(spot.value()), 0.0f, 0.0f);
}

QS_GUI_ANSWER* QC_GUI_IMAGE::Update() {
    animation->Update();
    return nullptr;
}

void QC_GUI_IMAGE::Draw() {
    if (visible) animation->Draw();
}

double QC_GUI_IMAGE::GetWidth() { return animation->width; }
double QC_GUI_IMAGE::GetHeight() { return animation->height; }
QS_TEXTURE* QC_GUI_IMAGE::GetTexture() { return animation->texture; }

void QC_GUI_IMAGE::AcquireResources() {
    animation->AcquireTexture();
    SetAlpha(alpha);
}

void QC_GUI_IMAGE::ReleaseResources() {
    animation->ReleaseTexture();
}

void QC_GUI_IMAGE::SetAlpha(float value) {
    QOR::SetVerticesAlpha(animation->quad, 4, value);
}

void QC_GUI_IMAGE::SetTexture(std::string_view name) {
    animation->SetTextureName(name);
    // The stored alpha is written to the four vertices again after the name change, as it is after
    // acquiring.
    SetAlpha(alpha);
}
