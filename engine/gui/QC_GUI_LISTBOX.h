#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/QCQuad.h"
#include "engine/graphics/QCSimpleFont.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/gui/QC_GUI_PANEL.h"
#include "engine/gui/QS_HIT_SHAPE.h"

// A list of UTF-16 rows on a panel, one per fixed-height slot, the selected one highlighted. A
// left click picks a row; the up and down arrow keys, released while the pointer is over the
// list, move the selection. Only the rows that fit the visible count are drawn.
class QC_GUI_LISTBOX : public QC_GUI_OBJECT {
public:
    static constexpr int32_t kTypeCode = 14;
    static constexpr int32_t kUpKey = 38;
    static constexpr int32_t kDownKey = 40;

    QC_GUI_LISTBOX(int32_t id, std::string_view selectionTextureName, std::string_view panelTextureName,
                   std::string_view sliderTextureName, std::string_view fontTextureName,
                   std::string_view fontResourceName, float sliderButtonDistance);

    void Draw() override;
    QS_GUI_ANSWER* OnMouseUp() override;
    QS_GUI_ANSWER* OnMouseDown() override;
    QS_GUI_ANSWER* OnMouseMove() override;
    // Only once the pictures exist.
    void SetSize(int32_t width, int32_t height) override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float value) override;

    // Appends the row while there are fewer rows than the maximum.
    void AddItem(std::string_view utf8);
    // Null when no existing row is selected.
    const std::u16string* GetSelectedText() const;
    std::u16string GetFirstItemText() const;
    // The last row equal to the text; nothing changes when there is none.
    void SelectByText(std::u16string_view text);
    void SetVisibleRows(int32_t count);
    void SetFontColor(uint32_t argb);
    // 0 rows means no limit on the rows drawn.
    void SetRowTexture(std::string_view name, int32_t count);

    std::string rowTextureName;
    std::string selectionTextureName;
    std::string fontTextureName;
    std::string sliderTextureName;
    std::string panelTextureName;
    std::string fontResourceName;
    QS_HIT_SHAPE shape;
    uint8_t built = 0;
    uint32_t maxRows = 0xFFFFFFFFu;
    int32_t visibleRows = 3;
    int32_t selectedRow = 0;
    int32_t textInsetDivisor = 20;
    int32_t rowHeight = 0;
    std::unique_ptr<QC_GUI_PANEL> panel;
    std::unique_ptr<QCSimpleFont> font;
    uint32_t rowColour = 0xFF000000u;
    uint32_t selectedRowColour = 0xFF000000u;
    std::unique_ptr<QCQuad> selectionPicture;
    std::unique_ptr<QCQuad> rowPicture;
    QS_TRANSFORM3 selectionTransform;
    QS_TRANSFORM3 rowTransform;
    float sliderButtonDistance = 1.5f;
    std::vector<std::u16string> rows;
    int32_t leftMargin = 0;
    int32_t upperMargin = 0;

private:
    float PanelHeight() const;
    float PanelWidth() const;
    // The colour with the widget's alpha folded into its own.
    uint32_t Faded(uint32_t argb) const;
};
