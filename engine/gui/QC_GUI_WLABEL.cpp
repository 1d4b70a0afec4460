/*
 * Pairs a string with a bitmap font and draws the one through the other. The first successful
 * acquisition sets up the glyph tables and the texture; a release gives back only the texture, so
 * later acquisitions just fetch that again. Text can change at any time, as the font's room is
 * reserved with it.
 */
#include "engine/gui/QC_GUI_WLABEL.h"

#include <utility>

#include "engine/core/QORString.h"
#include "engine/graphics/QORPictures.h"
#include "engine/gui/QORWidgetSupport.h"
#include "engine/resources/QCResourceManager.h"

QC_GUI_WLABEL::QC_GUI_WLABEL(int32_t id, std::string_view resourceName, std::string_view textureName,
                             std::u16string initialText)
    : QC_GUI_OBJECT(id), text(std::move(initialText)), fontResourceName(resourceName), fontTextureName(textureName) {
    typeCode = kTypeCode;
    font.transform.parent = &transform;
    font.texture = QOR::DefaultTexture();
}

void QC_GUI_WLABEL::SetTextUtf8(std::string_view utf8) {
    text = QOR::Utf8ToUtf16(utf8);
    // The byte count is enough room: two bytes of "é" become one UTF-16 unit, four bytes of an
    // emoji become two.
    font.Reserve(static_cast<uint32_t>(utf8.size()));
}

void QC_GUI_WLABEL::SetText(std::u16string value) {
    text = std::move(value);
    font.Reserve(static_cast<uint32_t>(text.size()));
}

void QC_GUI_WLABEL::AcquireResources() {
    if (built) {
        if (!QOR::IsRealTexture(font.texture)) font.texture = QOR::AcquireNamedTexture(fontTextureName);
        return;
    }
    QS_TEXTURE* texture = QOR::AcquireNamedTexture(fontTextureName);
    // Every label of a description draws from the one copy of its glyphs.
    std::shared_ptr<const QCGlyphTable> tables = QCGlyphTable::Shared(fontResourceName, texture);
    // The texture reference goes back and built stays 0, so the next acquisition tries again.
    if (!tables) {
        QOR::ReleaseHeldTexture(texture);
        return;
    }
    built = 1;
    // A colour or alignment chosen before the first acquisition is put back after Use.
    const uint32_t keptColour = font.colour;
    const int32_t keptAlignment = font.alignment;
    font.Use(std::move(tables), texture, static_cast<uint32_t>(text.size()) + 1);
    font.colour = keptColour;
    font.alignment = keptAlignment;
    if (lineHeight != 0) font.lineHeight = lineHeight;
}

void QC_GUI_WLABEL::ReleaseResources() {
    if (!QOR::IsRealTexture(font.texture)) return;
    QOR::ReleaseHeldTexture(font.texture);
    font.texture = QOR::DefaultTexture();
}

void QC_GUI_WLABEL::SetAlpha(float value) {
    // Replaces the colour's own alpha instead of scaling it: 0x80FF0000 at alpha 1 becomes
    // 0xFFFF0000.
    font.colour = (font.colour & 0x00FFFFFFu) | (uint32_t(QOR::AlphaByte(value)) << 24);
}

void QC_GUI_WLABEL::Draw() {
    if (!visible || text.empty()) return;
    font.DrawFormat(0.0f, 0.0f, u"%s", text);
}
