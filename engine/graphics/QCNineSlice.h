#pragma once
#include <pugixml.hpp>

#include <string_view>

#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/QS_TRANSFORM3.h"

// A resizable frame of nine sprites around a centre at the frame's position: four corners, four
// edges stretched along the frame, and the middle stretched both ways. Pieces without a texture
// take no room and are not drawn.
class QCNineSlice {
public:
    // Storage order of the pieces.
    enum Piece { kUL, kUp, kUR, kRight, kDR, kDown, kDL, kLeft, kMid, kPieceCount };

    QCNineSlice();
    QCNineSlice(const QCNineSlice&) = delete;
    QCNineSlice& operator=(const QCNineSlice&) = delete;

    // Hangs the pieces under the frame's transform and lets the edges and middle repeat their
    // textures; done by the constructor, again harmless.
    void AttachPieces();
    // The attributes "ul", "up", "ur", "lt", "mid", "rt", "dl", "dn", "dr".
    void LoadTextures(pugi::xml_node node);
    // Note the order, which is not the storage order; empty names are skipped.
    void SetTextures(std::string_view ul, std::string_view up, std::string_view ur, std::string_view lt,
                     std::string_view mid, std::string_view rt, std::string_view dl, std::string_view dn,
                     std::string_view dr);
    // Acquires every piece, works out the minimum size, fills a width of -1 and a height of 0
    // with it and lays the pieces out.
    void UpdateLayout();
    // Places and stretches the pieces for the current width and height.
    void Layout();
    void Draw();

    QS_TRANSFORM3 transform;
    G_SPRITE pieces[kPieceCount];
    float width = -1.0f;  // -1: the minimum width
    float height = 0.0f;  // 0: the minimum height
    float minWidth = 0.0f;
    float minHeight = 0.0f;

private:
    struct Margins {
        float left = 0, right = 0, leftHeight = 0, rightHeight = 0;
    };
    Margins ComputeMargins() const;
};
