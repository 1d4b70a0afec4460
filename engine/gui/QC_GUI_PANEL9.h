#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/QCQuad.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/gui/QC_GUI_DRAGGABLE.h"

// A nine-slice panel: four corners, four edges repeating their textures along the panel and a
// centre repeating both ways; it stretches to any size not below its borders.
class QC_GUI_PANEL9 : public QC_GUI_DRAGGABLE {
public:
    static constexpr int32_t kTypeCode = 15;
    // Piece order: rows from the top, columns from the left.
    enum Piece { kUL, kUM, kUR, kML, kCentre, kMR, kLL, kLM, kLR, kPieceCount };
    static constexpr uint32_t kRepeatU = 0x8000;
    static constexpr uint32_t kRepeatV = 0x10000;

    QC_GUI_PANEL9(int32_t id, const std::array<std::string, kPieceCount>& textureNames);
    ~QC_GUI_PANEL9() override;

    void Draw() override;
    // Never below the borders.
    void SetSize(int32_t width, int32_t height) override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float value) override;

    // Sizes and places the pieces around the centre for the current width and height.
    void Layout();

    float width = 0.0f;
    float height = 0.0f;
    float minWidth = 0.0f;
    float minHeight = 0.0f;
    std::array<std::unique_ptr<QCQuad>, kPieceCount> pieces;
    std::array<QS_TRANSFORM3, kPieceCount> pieceTransforms;
    std::array<std::string, kPieceCount> textureNames;
    uint8_t piecesCreated = 0;
};
