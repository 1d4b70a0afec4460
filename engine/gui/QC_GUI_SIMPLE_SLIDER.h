#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/QCQuad.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/gui/QS_HIT_SHAPE.h"

// A horizontal bar with a runner the pointer drags; the value (0..1) is the runner's place along
// the bar, and the bar fills up to the runner. The bar's texture holds the empty bar in its left
// half and the full bar in its right half.
class QC_GUI_SIMPLE_SLIDER : public QC_GUI_OBJECT {
public:
    QC_GUI_SIMPLE_SLIDER(int32_t id, std::string_view progressTextureName, std::string_view runnerTextureName);

    void Draw() override;
    QS_GUI_ANSWER* OnMouseUp() override;
    QS_GUI_ANSWER* OnMouseDown() override;
    QS_GUI_ANSWER* OnMouseMove() override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float value) override;

    // Places the runner at the screen x, kept on the track, and sets the value from it.
    void SetValueFromX(int32_t x);

    std::string progressTextureName;
    std::string runnerTextureName;
    float runnerWidth = 0.0f;
    float runnerHeight = 0.0f;
    float barWidth = 0.0f;
    float barHeight = 0.0f;
    std::unique_ptr<QCQuad> bar;
    QS_TRANSFORM3 barTransform;
    std::unique_ptr<QCQuad> runner;
    QS_TRANSFORM3 runnerTransform;
    std::unique_ptr<QS_HIT_SHAPE> shape;
    float trackLength = 0.0f;
    float value = 0.0f;
    uint8_t dragging = 0;
};
