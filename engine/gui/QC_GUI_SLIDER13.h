#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/QS_VECTOR2.h"
#include "engine/graphics/QCQuad.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/gui/QC_BASESLIDER.h"

// A slider drawn from one texture of thirteen frames side by side: minus 0-2, plus 3-5, thumb
// 6-8 (idle, hovered, pressed), start cap 9, body 10, end cap 11, fill 12.
class QC_GUI_SLIDER13 : public QC_BASESLIDER {
public:
    static constexpr int32_t kTypeCode = 11;
    static constexpr int32_t kFrames = 13;
    static constexpr uint32_t kRepeatBoth = 0x18000;

    QC_GUI_SLIDER13(int32_t id, std::string_view textureName, float scale, float minimum, float maximum, float step,
                    float value, float startX, float startY, float endX, float endY, float radius);

    QS_GUI_ANSWER* Update() override { return nullptr; }
    void Draw() override;
    QS_GUI_ANSWER* OnMouseUp() override;
    QS_GUI_ANSWER* OnMouseDown() override;
    QS_GUI_ANSWER* OnMouseMove() override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float value) override;
    void SetValue(float value) override;

    // The fill from the thumb's start end to the thumb.
    void LayoutFill();

    std::string textureName;
    QS_TEXTURE* texture = nullptr;
    std::unique_ptr<QCQuad> minus;
    std::unique_ptr<QCQuad> plus;
    std::unique_ptr<QCQuad> thumb;
    std::unique_ptr<QCQuad> startCap;
    std::unique_ptr<QCQuad> endCap;
    std::unique_ptr<QCQuad> body;
    std::unique_ptr<QCQuad> fill;
    QS_TRANSFORM3 startCapTransform;
    QS_TRANSFORM3 endCapTransform;
    QS_TRANSFORM3 bodyTransform;
    QS_TRANSFORM3 fillTransform;
    float frameWidth = 0.0f;
    float frameHeight = 0.0f;
    QS_VECTOR2 thumbOffsetCopy;
    QS_VECTOR2 startCapPosition;
    QS_VECTOR2 endCapPosition;
    QS_VECTOR2 bodyPosition;
    QS_VECTOR2 fillPosition;
    float fillLength = 0.0f;
    float bodyLength = 0.0f;
    uint8_t built = 0;

private:
    void Build();
    void ShowPartFrames();
    // The texture's frame shown along a length: one texel per pixel from that frame's column.
    void MapStripe(QCQuad& quad, float length, int32_t frame);
    // After a handler that set a code: the fill and the parts' frames follow.
    QS_GUI_ANSWER* Follow(QS_GUI_ANSWER* answer);
};
