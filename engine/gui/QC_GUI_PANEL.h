#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/QCQuad.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/gui/QS_HIT_SHAPE.h"

// A textured panel the pointer can drag by its picture.
class QC_GUI_PANEL : public QC_GUI_OBJECT {
public:
    static constexpr int32_t kTypeCode = 7;

    QC_GUI_PANEL(int32_t id, std::string_view textureName);
    ~QC_GUI_PANEL() override;

    void Draw() override;
    QS_GUI_ANSWER* OnMouseUp() override;
    QS_GUI_ANSWER* OnMouseDown() override;
    QS_GUI_ANSWER* OnMouseMove() override;
    void SetSize(int32_t width, int32_t height) override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float value) override;

    uint8_t movable = 1;
    QS_DELEGATE* dragRecord = nullptr;  // owned
    std::string textureName;
    float width = 0.0f;
    float height = 0.0f;
    int32_t grabX = 0;
    int32_t grabY = 0;
    std::unique_ptr<QCQuad> picture;
    QS_HIT_SHAPE shape;
    uint8_t hovered = 0;
    uint8_t dragging = 0;
    uint8_t pictureCreated = 0;
};
