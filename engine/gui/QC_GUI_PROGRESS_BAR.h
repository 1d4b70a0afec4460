#pragma once
#include <pugixml.hpp>

#include <cstdint>

#include "engine/graphics/G_SPRITE.h"
#include "engine/gui/QC_BASEPROGRESS.h"

// A bar whose texture holds the empty bar in its left half and the full one in its right half;
// the fill is the right half cut at the fraction, drawn from the bar's left end.
class QC_GUI_PROGRESS_BAR : public QC_BASEPROGRESS {
public:
    static constexpr int32_t kTypeCode = 5;

    QC_GUI_PROGRESS_BAR();

    // False without "ID"; otherwise the id, and both pictures read the element as a description.
    bool LoadXml(pugi::xml_node element);

    void Draw() override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float value) override;
    void UpdateProgress() override;

    float width = -1.0f;  // -1: from the texture on the first acquisition
    float height = -1.0f;
    G_SPRITE background;
    G_SPRITE fill;
};
