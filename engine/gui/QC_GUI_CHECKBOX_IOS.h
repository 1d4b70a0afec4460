#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/QORParse.h"
#include "engine/graphics/QCBotList.h"
#include "engine/graphics/QCQuad.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/gui/QC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/QS_HIT_SHAPE.h"

// The switch: a panel with a knob that slides to one end when checked and to the other when
// not. It toggles on the press, with any key or button, while the pointer is over the panel.
class QC_GUI_CHECKBOX_IOS : public QC_GUI_CHECKBOX_INTERFACE {
public:
    static constexpr int32_t kTypeCode = 16;
    static constexpr float kMoveTime = 0.3f;

    QC_GUI_CHECKBOX_IOS(int32_t id, std::string_view panelTextureName, std::string_view knobTextureName);

    QS_GUI_ANSWER* Update() override;
    void Draw() override;
    QS_GUI_ANSWER* OnMouseDown() override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float value) override;
    uint8_t IsChecked() override { return checked; }
    // Refused before the pictures exist, when nothing changes, and while the knob moves.
    void SetChecked(uint8_t checked, uint8_t immediately) override;

    QS_HIT_SHAPE shape;
    int32_t idle = 1;
    uint8_t checked = 1;
    QOR::Vector3 onPosition;
    QOR::Vector3 offPosition;
    std::unique_ptr<QCQuad> panelPicture;
    std::unique_ptr<QCQuad> knobPicture;
    QS_TRANSFORM3 knobTransform;
    std::string panelTextureName;
    std::string knobTextureName;
    QCBotList bots;
    uint8_t picturesCreated = 0;

private:
    int32_t OnMoveFinished();
};
