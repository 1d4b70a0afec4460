/*
 * Builds a frame from nine sprites that hang under one transform and sizes them around its centre.
 * Texture names go in first; UpdateLayout then acquires the textures, takes the margins from the
 * corners and hands over to Layout, which stretches the inner pieces and anchors the outer ones by
 * the side that faces the centre. After a mere change of width or height Layout alone is enough,
 * as long as the textures are held. Draw relies on the sizes and anchors of the last layout.
 */
#include "engine/graphics/QCNineSlice.h"

QCNineSlice::QCNineSlice() {
    AttachPieces();
}

void QCNineSlice::AttachPieces() {
    for (G_SPRITE& piece : pieces) piece.transform->parent = &transform;
    pieces[kUp].state |= G_SPRITE::kRepeatU;
    pieces[kDown].state |= G_SPRITE::kRepeatU;
    pieces[kLeft].state |= G_SPRITE::kRepeatV;
    pieces[kRight].state |= G_SPRITE::kRepeatV;
    pieces[kMid].state |= G_SPRITE::kRepeatU | G_SPRITE::kRepeatV;
}

void QCNineSlice::LoadTextures(pugi::xml_node node) {
    // pugixml gives an empty string for a missing attribute, so a piece that is not named is
    // passed over in SetTextures.
    auto name = [&](const char* key) { return std::string_view(node.attribute(key).as_string()); };
    SetTextures(name("ul"), name("up"), name("ur"), name("lt"), name("mid"), name("rt"), name("dl"), name("dn"),
                name("dr"));
}

void QCNineSlice::SetTextures(std::string_view ul, std::string_view up, std::string_view ur, std::string_view lt,
                              std::string_view mid, std::string_view rt, std::string_view dl, std::string_view dn,
                              std::string_view dr) {
    // Reordered into Piece order, so rt lands at index 3 and mid at 8. A skipped name leaves the
    // piece as it was.
    const std::string_view names[kPieceCount] = {ul, up, ur, rt, dr, dn, dl, lt, mid};
    for (int i = 0; i < kPieceCount; ++i) {
        if (!names[i].empty()) pieces[i].SetTextureName(names[i]);
    }
}

QCNineSlice::Margins QCNineSlice::ComputeMargins() const {
    Margins m;
    const G_SPRITE* left = pieces[kUL].HoldsRealTexture() ? &pieces[kUL]
                           : pieces[kDL].HoldsRealTexture() ? &pieces[kDL]
                                                            : nullptr;
    const G_SPRITE* right = pieces[kUR].HoldsRealTexture() ? &pieces[kUR]
                            : pieces[kDR].HoldsRealTexture() ? &pieces[kDR]
                                                             : nullptr;
    if (left) {
        m.left = left->width;
        m.leftHeight = left->height;
    }
    if (right) {
        m.right = right->width;
        m.rightHeight = right->height;
    }
    return m;
}

void QCNineSlice::UpdateLayout() {
    for (G_SPRITE& piece : pieces) piece.AcquireTexture();
    const Margins m = ComputeMargins();
    minWidth = m.left + m.right;
    minHeight = m.leftHeight + m.rightHeight;
    // Only the two marker values are filled in: with corners 16 wide on both sides a width of -1
    // becomes 32, and a later call keeps that 32.
    if (width == -1.0f) width = minWidth;
    if (height == 0.0f) height = minHeight;
    Layout();
}

void QCNineSlice::Layout() {
    const Margins m = ComputeMargins();
    const float iw = width - m.left - m.right;
    const float ih = height - m.leftHeight - m.rightHeight;

    pieces[kMid].SetSize(iw, ih);
    pieces[kUp].SetSize(iw, pieces[kUp].height);
    pieces[kDown].SetSize(iw, pieces[kDown].height);
    pieces[kLeft].SetSize(pieces[kLeft].width, ih);
    pieces[kRight].SetSize(pieces[kRight].width, ih);

    // With nothing to fill the centre column, the left and right corners close up on the centre
    // line instead of leaving a gap.
    const bool noColumn =
        !pieces[kMid].HoldsRealTexture() && !pieces[kUp].HoldsRealTexture() && !pieces[kDown].HoldsRealTexture();
    const bool noRow =
        !pieces[kMid].HoldsRealTexture() && !pieces[kLeft].HoldsRealTexture() && !pieces[kRight].HoldsRealTexture();
    const float ow = noColumn ? 0.0f : iw;
    const float oh = noRow ? 0.0f : ih;

    pieces[kMid].SetHotSpot(4, 0, 0);
    // With a width of 200 and corners 16 wide, iw is 168, so this corner's lower right hot spot is
    // shifted by 84.
    pieces[kUL].SetHotSpot(8, ow / 2, oh / 2);
    pieces[kUp].SetHotSpot(7, 0, oh / 2);
    pieces[kUR].SetHotSpot(6, -ow / 2, oh / 2);
    pieces[kLeft].SetHotSpot(5, ow / 2, 0);
    pieces[kRight].SetHotSpot(3, -ow / 2, 0);
    pieces[kDL].SetHotSpot(2, ow / 2, -oh / 2);
    pieces[kDown].SetHotSpot(1, 0, -oh / 2);
    pieces[kDR].SetHotSpot(0, -ow / 2, -oh / 2);
}

void QCNineSlice::Draw() {
    for (G_SPRITE& piece : pieces) {
        if (piece.HoldsRealTexture()) piece.Draw();
    }
}
