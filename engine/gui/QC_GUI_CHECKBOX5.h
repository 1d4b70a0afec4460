#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/QCQuad.h"
#include "engine/gui/QC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/QS_HIT_SHAPE.h"

// The check box: a strip of five frames (0 box, 1 box hovered, 2 box pressed, 3 the check mark,
// drawn over a box frame). Its press does not look at which key or button went down.
class QC_GUI_CHECKBOX5 : public QC_GUI_CHECKBOX_INTERFACE {
public:
    static constexpr int32_t kTypeCode = 2;
    static constexpr int32_t kUnchecked = 0;
    static constexpr int32_t kHovered = 1;
    static constexpr int32_t kPressed = 2;
    static constexpr int32_t kChecked = 3;

    QC_GUI_CHECKBOX5(int32_t id, std::string_view textureName);

    void Draw() override;
    QS_GUI_ANSWER* OnMouseUp() override;
    QS_GUI_ANSWER* OnMouseDown() override;
    QS_GUI_ANSWER* OnMouseMove() override;
    // Only once the picture exists.
    void SetSize(int32_t width, int32_t height) override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float value) override;
    uint8_t IsChecked() override { return state == kChecked ? 1 : 0; }
    // The second argument is not used; hover and press bytes stay as they are.
    void SetChecked(uint8_t checked, uint8_t immediately) override;

    uint8_t hoveredWhileChecked = 0;
    uint8_t pressLatch = 0;
    QS_HIT_SHAPE shape;
    std::string textureName;
    int32_t state = kUnchecked;
    std::unique_ptr<QCQuad> picture;
    uint8_t pictureCreated = 0;

private:
    void ShowFrame(int32_t frame);
};
