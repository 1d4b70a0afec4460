/*
 * Lays out formatted text as one textured quad per glyph and sends it to the renderer in one call.
 * LoadFromXml reads glyph tables and hands them to Use, which also accepts tables shared with
 * other fonts; either must succeed before anything is drawn or measured. DrawFormatArguments
 * formats into the tables' scratch, asks GetLineOffsetX and GetOffsetY where the alignment puts
 * the pen, and lets BuildGlyphQuad place each glyph and advance the pen.
 */
#include "engine/graphics/QCFont.h"

#include <algorithm>

#include "engine/core/QORLog.h"
#include "engine/platform/QCRenderer.h"

bool QCFont::LoadFromXml(const pugi::xml_document* document, QS_TEXTURE* newTexture, uint32_t newCapacity,
                         std::string_view source) {
    if (document == nullptr || newTexture == nullptr) return false;
    // The old glyphs go before the new description is read, so a failed read leaves the font
    // unloaded. A null argument is turned away earlier and changes nothing.
    Clear();
    texture = newTexture;
    return Use(QCGlyphTable::Read(*document, newTexture, source), newTexture, newCapacity);
}

bool QCFont::Use(std::shared_ptr<const QCGlyphTable> newTables, QS_TEXTURE* newTexture, uint32_t newCapacity) {
    if (newTables == nullptr || newTexture == nullptr) return false;
    Clear();
    tables = std::move(newTables);
    texture = newTexture;
    face = tables->face;
    lineHeight = tables->lineHeight;
    base = tables->base;
    scaleW = tables->scaleW;
    scaleH = tables->scaleH;
    // Comes after face is set, so that a warning about the capacity can name the font.
    Reserve(newCapacity);
    loaded = true;
    return true;
}

void QCFont::Reserve(uint32_t n) {
    if (n > kMaxCapacity) {
        QOR::LogWarning(face.empty() ? "font" : face, "cannot hold more than 16383 characters in one text");
        // At 4 vertices per character, 16383 characters make 65532 vertices, whose highest index,
        // 65531, fits in 16 bits.
        n = kMaxCapacity;
    }
    capacity = n;
}

void QCFont::DrawFormatArguments(float x, float y, const char16_t* format, std::span<const QOR::FormatArg> arguments) {
    QCRenderer* renderer = QOR::gRenderer;
    if (!loaded || renderer == nullptr || !tables) return;
    QCTextScratch& scratch = tables->scratch;
    // Fonts with the same tables share this scratch, so its text and vertices are good for this
    // one draw and mustn't be kept.
    scratch.Hold(capacity);
    const int32_t length = QOR::VFormatWide(scratch.text.data(), size_t(capacity) + 1, format, arguments);
    if (length <= 0) return;  // nothing, or a text cut short: better none than half of it
    const std::u16string_view text(scratch.text.data(), static_cast<size_t>(length));

    float penX = GetLineOffsetX(text);
    float penY = GetOffsetY(text);
    const char16_t* previous = nullptr;
    int32_t quads = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t character = text[i];
        if (character == u'\n') {
            // The previous character stays: a kerning pair may span the line break.
            penY += static_cast<float>(lineHeight);
            penX = GetLineOffsetX(text.substr(i + 1));
            continue;
        }
        const QS_GLYPH* glyph = FindGlyph(character);
        // A character without a glyph takes no quad and no advance, as in MeasureLine, and the
        // next glyph kerns against the last one drawn.
        if (glyph == nullptr) continue;
        BuildGlyphQuad(*glyph, penX, penY, previous, scratch.vertices.data() + 4 * quads);
        previous = &text[i];
        ++quads;
    }
    if (quads == 0) return;
    for (int32_t i = 0; i < 4 * quads; ++i) scratch.vertices[i].colour = colour;

    // Each draw overwrites the position with x and y; a parent, rotation or scale set by the owner
    // stays in the transform.
    transform.position = {x, y, 0.0f};
    QS_TRANSFORM3 world;
    transform.GetWorld(world);
    QOR::MatrixIdentity(renderer->model);
    QOR::MatrixFromTransform(renderer->model, world);
    renderer->Draw(scratch.vertices.data(), texture, &state, 4 * quads, scratch.indices.data(), 6 * quads);
}

void QCFont::BuildGlyphQuad(const QS_GLYPH& glyph, float& penX, float penY, const char16_t* previous,
                            QS_VERTEX* quad) const {
    // The kerning moves this glyph only; the pen goes on from where it was.
    float kerned = penX;
    // With the pen at 100, kerning -2, xoffset 1 and xadvance 12, the quad starts at 99 and the
    // pen moves on to 112.
    if (previous != nullptr) {
        if (auto pair = glyph.kerning.find(*previous); pair != glyph.kerning.end()) {
            kerned += static_cast<float>(pair->second);
        }
    }
    const float x0 = kerned + static_cast<float>(glyph.xoffset);
    const float y0 = penY + static_cast<float>(glyph.yoffset);
    const float x1 = x0 + static_cast<float>(glyph.width);
    const float y1 = y0 + static_cast<float>(glyph.height);
    quad[0] = {x0, y0, 0.0f, 0.0f, 0.0f, 0.0f, colour, glyph.u0, glyph.v0};
    quad[1] = {x1, y0, 0.0f, 0.0f, 0.0f, 0.0f, colour, glyph.u1, glyph.v0};
    quad[2] = {x1, y1, 0.0f, 0.0f, 0.0f, 0.0f, colour, glyph.u1, glyph.v1};
    quad[3] = {x0, y1, 0.0f, 0.0f, 0.0f, 0.0f, colour, glyph.u0, glyph.v1};
    penX += static_cast<float>(glyph.xadvance);
}

uint32_t QCFont::MeasureLine(std::u16string_view text) const {
    if (!loaded) return 0;
    uint32_t width = 0;
    for (const char16_t character : text) {
        // Stopping here lets callers pass all the remaining text and get the width of its first
        // line.
        if (character == u'\n') break;
        if (const QS_GLYPH* glyph = FindGlyph(character)) width += glyph->xadvance;
    }
    return width;
}

float QCFont::GetLineOffsetX(std::u16string_view text) const {
    // In float: the width is unsigned, and its negation must not wrap.
    const float width = static_cast<float>(MeasureLine(text));
    // The hot spots form three columns: 1, 4 and 7 centre the line, 2, 5 and 8 end it at x. A
    // width of 120 gives -60 or -120, and other values start at x.
    switch (alignment) {
        case 1:
        case 4:
        case 7: return -width / 2.0f;
        case 2:
        case 5:
        case 8: return -width;
        default: return 0.0f;
    }
}

float QCFont::GetOffsetY(std::u16string_view text) const {
    if (!loaded) return 0.0f;
    // A closing newline counts as one more line. Two lines of height 20 make 40, so alignment 4
    // moves the block up by 20.
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), u'\n') + 1);
    const float height = static_cast<float>(lineHeight) * lines;
    switch (alignment) {
        case 3:
        case 4:
        case 5: return -height / 2.0f;
        case 6:
        case 7:
        case 8: return -height;
        default: return 0.0f;
    }
}

void QCFont::Clear() {
    // An unloaded font is left alone, so a colour or alignment set before the first load survives
    // it; loading over a loaded font resets both.
    if (!loaded) return;
    tables.reset();
    colour = kDefaultColour;
    alignment = kDefaultAlignment;
    loaded = false;
}

const QS_GLYPH* QCFont::FindGlyph(char16_t character) const { return tables ? tables->Find(character) : nullptr; }
