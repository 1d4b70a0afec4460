/*
 * Shows one textured quad at the widget's transform and keeps a hit rectangle of the same size for
 * dragging. The first acquisition builds both; until then there is no picture to resize, fade,
 * release or draw. Quad and rectangle point at the panel's own transform, so moving the panel
 * moves both.
 */
#include "engine/gui/QC_GUI_PANEL.h"

#include "engine/core/QS_DELEGATE.h"
#include "engine/graphics/QORPictures.h"
#include "engine/gui/QORWidgetSupport.h"
#include "engine/platform/QCInput.h"

QC_GUI_PANEL::QC_GUI_PANEL(int32_t id, std::string_view name) : QC_GUI_DRAGGABLE(id, 1), textureName(name) {
    typeCode = kTypeCode;
}

QC_GUI_PANEL::~QC_GUI_PANEL() = default;

void QC_GUI_PANEL::AcquireResources() {
    QS_TEXTURE* texture = QOR::AcquireNamedTexture(textureName);
    if (!pictureCreated) {
        pictureCreated = 1;
        picture = QOR::MakeQuad(texture, &transform);
        picture->SetHotSpot(4, 0.0f, 0.0f);
        // The size comes from the picture here and replaces one set earlier; later acquisitions
        // keep the current size.
        width = QOR::QuadWidth(*picture);
        height = QOR::QuadHeight(*picture);
        shape.type = QS_HIT_SHAPE::kRectangle;
        // A rectangle keeps its width in radius.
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

void QC_GUI_PANEL::Draw() {
    if (visible && picture) picture->Draw();
}
