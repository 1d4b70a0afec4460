/*
 * Shows rows of text on a panel it owns and keeps one of them selected. Acquiring loads the panel
 * first, because the row height and the hit rectangle are measured from its picture. Pointer moves
 * set the focus, which both a click and the arrow keys need; a click turns the pointer's height
 * into a row index, and the keys step the selection when released. Draw uses the same row height,
 * starting from the first row, so a change to one calculation must be matched in the other.
 */
#include "engine/gui/QC_GUI_LISTBOX.h"

#include <algorithm>

#include "engine/core/QORString.h"
#include "engine/graphics/QORPictures.h"
#include "engine/gui/QORWidgetSupport.h"
#include "engine/platform/QCInput.h"
#include "engine/resources/QCXmlHandle.h"

QC_GUI_LISTBOX::QC_GUI_LISTBOX(int32_t id, std::string_view selectionName, std::string_view panelName,
                               std::string_view sliderName, std::string_view fontName, std::string_view resourceName,
                               float distance)
    : QC_GUI_OBJECT(id),
      selectionTextureName(selectionName),
      fontTextureName(fontName),
      sliderTextureName(sliderName),
      panelTextureName(panelName),
      fontResourceName(resourceName),
      panel(std::make_unique<QC_GUI_PANEL>(1, panelName)),
      sliderButtonDistance(distance) {
    typeCode = kTypeCode;
    // The panel serves as a background that must stay with the list, so dragging is turned off and
    // it hangs from the list's transform.
    panel->movable = 0;
    panel->transform.parent = &transform;
    selectionTransform.parent = &transform;
    rowTransform.parent = &transform;
}

float QC_GUI_LISTBOX::PanelHeight() const {
    return panel->picture ? QOR::QuadHeight(*panel->picture) : 0.0f;
}

float QC_GUI_LISTBOX::PanelWidth() const {
    return panel->picture ? QOR::QuadWidth(*panel->picture) : 0.0f;
}

void QC_GUI_LISTBOX::AcquireResources() {
    QS_TEXTURE* selectionTexture = QOR::AcquireNamedTexture(selectionTextureName);
    QS_TEXTURE* rowTexture = QOR::AcquireNamedTexture(rowTextureName);
    QS_TEXTURE* fontTexture = QOR::AcquireNamedTexture(fontTextureName);
    panel->AcquireResources();
    for (QC_GUI_OBJECT* child : panel->children) child->AcquireTree();
    if (built) {
        QOR::GiveQuadTexture(*selectionPicture, selectionTexture);
        if (rowPicture) QOR::GiveQuadTexture(*rowPicture, rowTexture);
        if (font->quad) QOR::GiveQuadTexture(*font->quad, fontTexture);
    } else {
        const QCXmlHandle document(fontResourceName);
        const pugi::xml_node fontNode = document ? document->child("font") : pugi::xml_node();
        built = 1;
        // The division is cut to whole units: a panel 300 high with 7 visible rows gives 42.
        // Without a positive count the height is 0, which the click code handles separately.
        rowHeight = visibleRows > 0 ? static_cast<int32_t>(PanelHeight() / static_cast<float>(visibleRows)) : 0;
        font = std::make_unique<QCSimpleFont>(fontNode, fontTexture, fontResourceName);
        if (font->quad) QOR::SetQuadColour(*font->quad, rowColour);
        if (!rowPicture && !rowTextureName.empty()) {
            rowPicture = QOR::MakeQuad(rowTexture, &rowTransform);
            rowPicture->SetHotSpot(4, 0.0f, 0.0f);
            // A row picture overrides the height worked out from the panel. This is what makes the
            // count of 99999 from SetRowTexture usable, since the division above would give 0.
            rowHeight = static_cast<int32_t>(QOR::QuadHeight(*rowPicture));
        }
        selectionPicture = QOR::MakeQuad(selectionTexture, &selectionTransform);
        selectionPicture->SetHotSpot(4, 0.0f, 0.0f);
        shape.type = QS_HIT_SHAPE::kRectangle;
        shape.radius = PanelWidth();
        shape.height = PanelHeight();
        shape.transform = &panel->transform;
    }
    SetAlpha(alpha);
}

void QC_GUI_LISTBOX::ReleaseResources() {
    if (selectionPicture) QOR::ReleaseQuadTexture(*selectionPicture);
    if (rowPicture) QOR::ReleaseQuadTexture(*rowPicture);
    if (font && font->quad) QOR::ReleaseQuadTexture(*font->quad);
    panel->ReleaseResources();
    for (QC_GUI_OBJECT* child : panel->children) child->ReleaseTree();
}

void QC_GUI_LISTBOX::SetAlpha(float value) {
    if (rowPicture) QOR::SetQuadAlpha(*rowPicture, value);
    if (selectionPicture) QOR::SetQuadAlpha(*selectionPicture, value);
    if (font && font->quad) QOR::SetQuadAlpha(*font->quad, value);
    panel->alpha = value;
    for (QC_GUI_OBJECT* child : panel->children) child->SetAlphaTree(value);
    panel->SetAlpha(value);
}

uint32_t QC_GUI_LISTBOX::Faded(uint32_t argb) const {
    // Multiplies the colour's own alpha by the widget's: a colour alpha of 128 with a widget alpha
    // byte of 128 gives 128 * 128 / 255 = 64. The red, green and blue bits pass unchanged.
    const uint32_t a = (argb >> 24) * QOR::AlphaByte(alpha) / 255u;
    return (argb & 0x00FFFFFFu) | (a << 24);
}

void QC_GUI_LISTBOX::SetSize(int32_t width, int32_t height) {
    if (!built) return;
    shape.radius = static_cast<float>(width);
    shape.height = static_cast<float>(height);
    rowHeight = visibleRows > 0 ? height / visibleRows : 0;
    panel->SetSize(width, height);
    if (!font) return;
    // The row picture is optional, so its pointer may be null. Both pictures take the height of a
    // font line, not of a row.
    for (QCQuad* picture : {selectionPicture.get(), rowPicture.get()}) {
        if (!picture) continue;
        QOR::SetQuadSize(*picture, static_cast<float>(width), static_cast<float>(font->lineHeight));
        picture->SetHotSpot(4, 0.0f, 0.0f);
    }
}

void QC_GUI_LISTBOX::AddItem(std::string_view utf8) {
    // Once maxRows is reached, further items are dropped silently.
    if (rows.size() < maxRows) rows.push_back(QOR::Utf8ToUtf16(utf8));
}

const std::u16string* QC_GUI_LISTBOX::GetSelectedText() const {
    if (selectedRow < 0 || static_cast<size_t>(selectedRow) >= rows.size()) return nullptr;
    // The pointer leads into rows, so it should not be kept across a change to the list.
    return &rows[static_cast<size_t>(selectedRow)];
}

std::u16string QC_GUI_LISTBOX::GetFirstItemText() const {
    return rows.empty() ? std::u16string() : rows.front();
}

void QC_GUI_LISTBOX::SelectByText(std::u16string_view text) {
    // The search does not stop at a match, so among equal rows the last is selected; without a
    // match the selection stays.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == text) selectedRow = static_cast<int32_t>(i);
}

void QC_GUI_LISTBOX::SetVisibleRows(int32_t count) {
    visibleRows = count;
    if (panel) rowHeight = count > 0 ? static_cast<int32_t>(PanelHeight() / static_cast<float>(count)) : 0;
}

void QC_GUI_LISTBOX::SetFontColor(uint32_t argb) {
    rowColour = argb;
    // Both colours are replaced, so a separate colour for the selected row has to be set after
    // this call.
    selectedRowColour = argb;
    if (font && font->quad) QOR::SetQuadColour(*font->quad, Faded(argb));
}

void QC_GUI_LISTBOX::SetRowTexture(std::string_view name, int32_t count) {
    rowTextureName = name;
    // A count of 0 means no practical limit; Draw still stops at the number of rows.
    visibleRows = count != 0 ? count : 99999;
}

QS_GUI_ANSWER* QC_GUI_LISTBOX::OnMouseMove() {
    focus = QOR::HitTestShape(shape, pointerX, pointerY) ? 1 : 0;
    return nullptr;
}

QS_GUI_ANSWER* QC_GUI_LISTBOX::OnMouseDown() {
    answer.eventCode = 0;
    if (!focus || QOR::LeftButtonState() != QCInput::kPressed || !QOR::HitTestShape(shape, pointerX, pointerY))
        return nullptr;
    QS_TRANSFORM3 world;
    // The pointer is measured from the panel's top edge. With the list at y = 300, a panel 200
    // high and rows of 40, a pointer at 290 gives (290 - 300 + 100) / 40 = 2.25, so row 2.
    transform.GetWorld(world);
    // Rows of no height cannot be told apart: the click picks the first.
    const int32_t row =
        rowHeight > 0 ? static_cast<int32_t>((pointerY - world.position.y + PanelHeight() / 2.0f) / static_cast<float>(rowHeight))
                      : 0;
    const int32_t count = static_cast<int32_t>(rows.size());
    // The unsigned comparison catches negative rows as well as those past the end. A click below
    // the last row picks that row, and an empty list gives -1, which means no selection.
    selectedRow = static_cast<uint32_t>(row) >= static_cast<uint32_t>(count) ? count - 1 : row;
    return Report(kPress);
}

QS_GUI_ANSWER* QC_GUI_LISTBOX::OnMouseUp() {
    if (!focus) return nullptr;
    // For an empty list this is -1, so neither key moves the selection from -1. With rows present,
    // Down takes -1 to the first row.
    const int32_t last = static_cast<int32_t>(rows.size()) - 1;
    if (QOR::KeyReleasedThisStep(kDownKey)) {
        if (selectedRow < last) ++selectedRow;
    } else if (QOR::KeyReleasedThisStep(kUpKey)) {
        if (selectedRow > 0) --selectedRow;
    }
    return nullptr;
}

void QC_GUI_LISTBOX::Draw() {
    if (!visible || !built) return;
    panel->Draw();
    QS_TRANSFORM3 world;
    panel->transform.GetWorld(world);
    const float pw = PanelWidth();
    const float ph = PanelHeight();
    float textX = world.position.x;
    float textY0 = world.position.y;
    if (font) {
        textX = world.position.x - pw / 2.0f + pw / static_cast<float>(textInsetDivisor);
        // Centres the text line in the first row, in world coordinates: a panel 200 high at y =
        // 300, rows of 40 and a font line of 20 give 300 - 100 + 20 - 10 = 210.
        textY0 = world.position.y - ph / 2.0f + static_cast<float>(rowHeight / 2) - static_cast<float>(font->lineHeight / 2);
    }
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // number.
    const size_t count = std::min(static_cast<size_t>(std::max(visibleRows, 0)), rows.size());
    for (size_t i = 0; i < count; ++i) {
        const float index = static_cast<float>(i);
        // Row centres are relative to the list, unlike the text position: with a height of 200 and
        // rows of 40, row 2 lies at 80 - 100 + 20 = 0.
        const float rowY = index * static_cast<float>(rowHeight) - ph / 2.0f + static_cast<float>(rowHeight / 2);
        if (rowPicture) {
            rowTransform.position = {0.0f, rowY, 0.0f};
            rowPicture->Draw();
        }
        const bool selected = static_cast<int32_t>(i) == selectedRow;
        if (selected) {
            selectionTransform.position = {0.0f, rowY, 0.0f};
            selectionPicture->Draw();
        }
        if (!font || !font->quad) continue;
        // The rows share one font quad, so the colour is set for each row before its text is
        // drawn.
        QOR::SetQuadColour(*font->quad, Faded(selected ? selectedRowColour : rowColour));
        const float x = static_cast<float>(leftMargin + static_cast<int32_t>(textX));
        const float y = static_cast<float>(static_cast<int32_t>(index * static_cast<float>(rowHeight) + textY0) + upperMargin);
        font->DrawText(x, y, rows[i]);
    }
}
