/*
 * Declares a draggable widget that owns one quad, built on the first resource acquisition and kept
 * when its texture is released.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/QCQuad.h"
#include "engine/gui/QC_GUI_DRAGGABLE.h"

// A textured panel the pointer can drag by its picture.
class QC_GUI_PANEL : public QC_GUI_DRAGGABLE {
public:
    static constexpr int32_t kTypeCode = 7;

    QC_GUI_PANEL(int32_t id, std::string_view textureName);
    ~QC_GUI_PANEL() override;

    void Draw() override;
    void SetSize(int32_t width, int32_t height) override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float value) override;

    std::string textureName;
    float width = 0.0f;
    float height = 0.0f;
    std::unique_ptr<QCQuad> picture;
    // Set once and not cleared on release, so a later acquisition only gives the existing picture
    // its texture.
    uint8_t pictureCreated = 0;
};
