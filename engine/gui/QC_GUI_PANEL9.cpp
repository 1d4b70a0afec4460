/*
 * Builds a resizable panel from nine quads that hang under the panel's transform and are placed
 * around its middle. The first acquisition creates the pieces, derives the smallest size from the
 * corners and lays everything out; later ones only hand the textures back. Layout gives the centre
 * what the borders leave and arranges the other eight pieces around it, and the hit rectangle
 * takes the same width and height.
 */
#include "engine/gui/QC_GUI_PANEL9.h"

#include <algorithm>

#include "engine/core/QS_DELEGATE.h"
#include "engine/graphics/QORPictures.h"
#include "engine/gui/QORWidgetSupport.h"
#include "engine/platform/QCInput.h"

QC_GUI_PANEL9::QC_GUI_PANEL9(int32_t id, const std::array<std::string, kPieceCount>& names)
    : QC_GUI_DRAGGABLE(id, 0), textureNames(names) {
    typeCode = kTypeCode;
}

QC_GUI_PANEL9::~QC_GUI_PANEL9() = default;

void QC_GUI_PANEL9::AcquireResources() {
    QS_TEXTURE* textures[kPieceCount];
    for (int i = 0; i < kPieceCount; ++i) textures[i] = QOR::AcquireNamedTexture(textureNames[size_t(i)]);
    if (piecesCreated) {
        for (int i = 0; i < kPieceCount; ++i) QOR::GiveQuadTexture(*pieces[size_t(i)], textures[i]);
    } else {
        // Set before Layout and SetAlpha run, as both return at once while it is clear.
        piecesCreated = 1;
        for (int i = 0; i < kPieceCount; ++i) {
            QS_TRANSFORM3& t = pieceTransforms[size_t(i)];
            t.parent = &transform;
            pieces[size_t(i)] = QOR::MakeQuad(textures[i], &t);
        }
        pieces[kUM]->state |= kRepeatU;
        pieces[kLM]->state |= kRepeatU;
        pieces[kML]->state |= kRepeatV;
        pieces[kMR]->state |= kRepeatV;
        pieces[kCentre]->state |= kRepeatU | kRepeatV;
        minWidth = QOR::QuadWidth(*pieces[kUL]) + QOR::QuadWidth(*pieces[kUR]);
        minHeight = QOR::QuadHeight(*pieces[kUL]) + QOR::QuadHeight(*pieces[kLL]);
        // Zero means that no size was set before the first acquisition.
        if (width == 0.0f) width = minWidth;
        if (height == 0.0f) height = minHeight;
        shape.type = QS_HIT_SHAPE::kRectangle;
        shape.radius = width;
        shape.height = height;
        shape.transform = &transform;
        Layout();
    }
    SetAlpha(alpha);
}

void QC_GUI_PANEL9::Layout() {
    if (!piecesCreated) return;
    // The centre takes what the corners leave: a panel 100 wide with corners 16 wide gives cw =
    // 68.
    const float cw = width - QOR::QuadWidth(*pieces[kUL]) - QOR::QuadWidth(*pieces[kUR]);
    const float ch = height - QOR::QuadHeight(*pieces[kUL]) - QOR::QuadHeight(*pieces[kLL]);
    QOR::SetQuadSize(*pieces[kCentre], cw, ch);
    QOR::SetQuadSize(*pieces[kUM], cw, QOR::QuadHeight(*pieces[kUM]));
    QOR::SetQuadSize(*pieces[kLM], cw, QOR::QuadHeight(*pieces[kLM]));
    QOR::SetQuadSize(*pieces[kML], QOR::QuadWidth(*pieces[kML]), ch);
    QOR::SetQuadSize(*pieces[kMR], QOR::QuadWidth(*pieces[kMR]), ch);
    // Has to follow the resizing, as the texture coordinates are worked out from the new sizes.
    for (Piece p : {kCentre, kUM, kLM, kML, kMR}) pieces[p]->MapTexelsToSize();
    const float a = QOR::QuadWidth(*pieces[kCentre]) / 2.0f;
    const float b = QOR::QuadHeight(*pieces[kCentre]) / 2.0f;
    pieces[kCentre]->SetHotSpot(4, 0.0f, 0.0f);
    // Each piece is hung by its corner or side that faces the centre, offset so that the hot spot
    // falls on the panel's middle. With cw = 68, a is 34: the upper left piece takes its lower
    // right corner (8) and adds 34, so it ends 34 left of the middle.
    pieces[kUL]->SetHotSpot(8, a, b);
    pieces[kUM]->SetHotSpot(7, 0.0f, b);
    pieces[kUR]->SetHotSpot(6, -a, b);
    pieces[kML]->SetHotSpot(5, a, 0.0f);
    pieces[kMR]->SetHotSpot(3, -a, 0.0f);
    pieces[kLL]->SetHotSpot(2, a, -b);
    pieces[kLM]->SetHotSpot(1, 0.0f, -b);
    pieces[kLR]->SetHotSpot(0, -a, -b);
}

void QC_GUI_PANEL9::SetSize(int32_t w, int32_t h) {
    // With minWidth 32, a request for 20 gives 32.
    width = std::max(minWidth, static_cast<float>(w));
    height = std::max(minHeight, static_cast<float>(h));
    Layout();
    if (shape.type == QS_HIT_SHAPE::kRectangle) {
        shape.radius = width;
        shape.height = height;
    }
}

void QC_GUI_PANEL9::ReleaseResources() {
    if (!piecesCreated) return;
    for (auto& piece : pieces) QOR::ReleaseQuadTexture(*piece);
}

void QC_GUI_PANEL9::SetAlpha(float value) {
    if (!piecesCreated) return;
    for (auto& piece : pieces) QOR::SetQuadAlpha(*piece, value);
}

void QC_GUI_PANEL9::Draw() {
    if (!visible || !piecesCreated) return;
    for (auto& piece : pieces) piece->Draw();
}
