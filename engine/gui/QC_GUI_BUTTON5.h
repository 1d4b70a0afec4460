#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/QCQuad.h"
#include "engine/gui/QC_GUI_OBJECT.h"

// The push button: a strip of five frames, one per state (0 normal, 1 hovered, 2 pressed,
// 4 disabled; frame 3 is never shown). A click needs the focus flag, which only the pointer
// entering the button sets.
class QC_GUI_BUTTON5 : public QC_GUI_OBJECT {
public:
    static constexpr int32_t kTypeCode = 1;
    static constexpr int32_t kNormal = 0;
    static constexpr int32_t kHovered = 1;
    static constexpr int32_t kPressed = 2;
    static constexpr int32_t kDisabled = 4;
    static constexpr float kHoverPeriod = 0.1f;

    QC_GUI_BUTTON5(int32_t id, std::string_view textureName);

    QS_GUI_ANSWER* Update() override;
    void Draw() override;
    QS_GUI_ANSWER* OnMouseUp() override;
    QS_GUI_ANSWER* OnMouseDown() override;
    QS_GUI_ANSWER* OnMouseMove() override;
    void SetEnabled(uint8_t flag) override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float value) override;

    void ResetFrame() { SetFrame(kNormal); }
    void SetFrame(int32_t n);
    // Whether the input's pointer lies strictly inside the picture.
    bool IsMouseOver() const;

    int32_t state = kNormal;
    std::unique_ptr<QCQuad> picture;
    std::string textureName;
    float hoverTimer = 0.0f;

private:
    // Enters or leaves the hover state as the pointer says; the event code it set, else 0.
    int32_t UpdateHover();
};
