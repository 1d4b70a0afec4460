#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/graphics/G_ANIMATION.h"
#include "engine/gui/QC_GUI_OBJECT.h"

// An animated picture described by its own element; it takes no input.
class QC_GUI_IMAGE : public QC_GUI_OBJECT {
public:
    static constexpr int32_t kTypeCode = 9;

    // "ID", the picture description and "HOT_SPOT".
    explicit QC_GUI_IMAGE(pugi::xml_node element);

    QS_GUI_ANSWER* Update() override;
    void Draw() override;
    double GetWidth() override;
    double GetHeight() override;
    QS_TEXTURE* GetTexture() override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float value) override;

    // While a real texture is held it is swapped at once; otherwise only the name changes.
    void SetTexture(std::string_view textureName);

    std::unique_ptr<G_ANIMATION> animation;  // drawn on the widget's transform
};
