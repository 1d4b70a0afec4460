/*
 * Reads glyph metrics from a font description and draws text by moving one shared quad over the
 * font's texture, glyph after glyph. LoadFromXml has to succeed before anything appears; it also
 * makes a new quad, so a colour or scale given to the old one is lost on a reload. DrawText asks
 * GetLineOffsetX and GetOffsetY where a line starts for the current alignment, then lets DrawGlyph
 * place each character and adds up the returned advances. The quad's scale lives in its transform
 * and affects both measuring and drawing.
 */
#include "engine/graphics/QCSimpleFont.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/QORLog.h"
#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"

namespace {
// Larger metrics are broken data, not a font.
constexpr int32_t kMaxMetric = 16384;

int32_t IntAttribute(const pugi::xml_node& node, const char* name) {
    // Starts at 0, so that a parse which writes nothing leaves a defined value.
    int32_t value = 0;
    QOR::ParseInt(value, node.attribute(name).value());
    return value;
}
}  // namespace

QCSimpleFont::QCSimpleFont(const pugi::xml_node& font, QS_TEXTURE* texture, std::string_view source) {
    LoadFromXml(font, texture, source);
}

int32_t QCSimpleFont::LoadFromXml(const pugi::xml_node& font, QS_TEXTURE* texture, std::string_view source) {
    // Cleared before anything can fail, so a failed load never leaves glyphs of the previous font
    // behind. The line height is read before the texture is checked and is therefore set even
    // without one.
    glyphs.clear();
    lineHeight = IntAttribute(font.child("common"), "lineHeight");
    letterSpacing = 0;
    if (texture == nullptr) return -1;
    quad = std::make_unique<QCQuad>(texture, nullptr);
    textureWidth = static_cast<float>(texture->width);
    textureHeight = static_cast<float>(texture->height);
    for (const pugi::xml_node& node : font.child("chars").children()) {
        // pugixml also lists text and other non-element nodes among the children.
        if (node.type() != pugi::node_element) continue;
        QS_SIMPLE_GLYPH glyph;
        glyph.id = IntAttribute(node, "id");
        const int32_t x = IntAttribute(node, "x");
        const int32_t y = IntAttribute(node, "y");
        glyph.width = IntAttribute(node, "width");
        glyph.height = IntAttribute(node, "height");
        glyph.xoffset = IntAttribute(node, "xoffset");
        glyph.yoffset = IntAttribute(node, "yoffset");
        glyph.xadvance = IntAttribute(node, "xadvance");
        const int32_t metrics[] = {x, y, glyph.width, glyph.height, glyph.xoffset, glyph.yoffset, glyph.xadvance};
        // Widened to 64 bits because the absolute value of the smallest 32-bit integer does not
        // fit in 32 bits. The limit also keeps x + width below at most 32768, far from overflow.
        const bool absurd = std::any_of(std::begin(metrics), std::end(metrics),
                                        [](int32_t value) { return std::abs(int64_t(value)) > kMaxMetric; });
        // Text is looked up one UTF-16 unit at a time, so an id must fit one unit and must not be
        // half of a surrogate pair. This also makes the cast to char16_t below lossless.
        if (glyph.id < 0 || glyph.id > 0xFFFF || (glyph.id >= 0xD800 && glyph.id <= 0xDFFF) || absurd) {
            QOR::LogError(source, "glyph " + QOR::IntToString(glyph.id) + " is out of range; skipped");
            continue;
        }
        // A glyph at x 64 with width 16 on a texture 256 wide gets u from 0.25 to 0.3125. On a
        // texture without size the coordinates stay 0.
        if (textureWidth > 0.0f && textureHeight > 0.0f) {
            glyph.u0 = static_cast<float>(x) / textureWidth;
            glyph.v0 = static_cast<float>(y) / textureHeight;
            glyph.u1 = static_cast<float>(x + glyph.width) / textureWidth;
            glyph.v1 = static_cast<float>(y + glyph.height) / textureHeight;
        }
        // emplace does not overwrite, so the first glyph with a given id wins.
        glyphs.emplace(static_cast<char16_t>(glyph.id), glyph);
    }
    if (glyphs.empty()) return -1;
    cellWidth = 20;
    quad->SetHotSpot(4, 0.0f, 0.0f);
    alignment = 0;
    return 1;
}

const QS_SIMPLE_GLYPH* QCSimpleFont::FindGlyph(char16_t character) const {
    auto found = glyphs.find(character);
    return found != glyphs.end() ? &found->second : nullptr;
}

int32_t QCSimpleFont::GetGlyphAdvance(char16_t character) const {
    const QS_SIMPLE_GLYPH* glyph = FindGlyph(character);
    return glyph != nullptr ? glyph->xadvance : 0;
}

int32_t QCSimpleFont::DrawGlyph(char16_t character, float x, float y) {
    const QS_SIMPLE_GLYPH* glyph = FindGlyph(character);
    if (glyph == nullptr) glyph = FindGlyph(u'?');
    if (glyph == nullptr || quad == nullptr) return 0;
    quad->DrawRegion(x + static_cast<float>(glyph->xoffset),
                     y + static_cast<float>(glyph->yoffset) * quad->transform->scale.y, glyph->u0, glyph->v0,
                     glyph->u1, glyph->v1, glyph->width, glyph->height);
    // The advance is returned unscaled; DrawText adds the letter spacing and applies the scale.
    return glyph->xadvance;
}

int32_t QCSimpleFont::MeasureLine(std::u16string_view text) const {
    const float scale = quad != nullptr ? quad->transform->scale.x : 1.0f;
    int32_t width = 0;
    for (const char16_t character : text) {
        if (character == u'\n') break;
        const QS_SIMPLE_GLYPH* glyph = FindGlyph(character);
        if (glyph == nullptr || glyph->xadvance < 1) continue;
        // Cut to a whole number after every glyph, not once at the end: two advances of 5 at scale
        // 1.5 give 7 and then 14, not 15.
        width = static_cast<int32_t>(static_cast<float>(width) +
                                     static_cast<float>(glyph->xadvance + letterSpacing) * scale);
    }
    return width;
}

int32_t QCSimpleFont::GetLineOffsetX(std::u16string_view text) const {
    // The alignment is a hot spot in a grid of three by three, so 1, 4 and 7 form the middle
    // column and 2, 5 and 8 the right one. The offset is negative because the text has to start
    // left of x.
    switch (alignment) {
        case 1:
        case 4:
        case 7: return -MeasureLine(text) / 2;
        case 2:
        case 5:
        case 8: return -MeasureLine(text);
        default: return 0;
    }
}

int32_t QCSimpleFont::GetOffsetY(std::u16string_view text) const {
    // Even an empty text counts as one line. With a line height of 20, "a\nb" has two lines and is
    // moved up by 20 when centred and by 40 when bottom aligned.
    const auto lines = static_cast<int32_t>(std::count(text.begin(), text.end(), u'\n') + 1);
    switch (alignment) {
        case 3:
        case 4:
        case 5: return static_cast<int32_t>(-0.5f * static_cast<float>(lineHeight) * static_cast<float>(lines));
        case 6:
        case 7:
        case 8: return -lineHeight * lines;
        default: return 0;
    }
}

void QCSimpleFont::DrawText(float x, float y, std::u16string_view text) {
    if (quad == nullptr) return;
    const float scale = quad->transform->scale.x;
    // The whole text may be passed, since measuring stops at the first line break.
    int32_t column = GetLineOffsetX(text);
    const int32_t row = GetOffsetY(text);
    float advance = 0.0f;
    int32_t line = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            ++line;
            advance = 0.0f;
            // Each line is aligned by its own width. For a break at the very end, substr gives an
            // empty view, which measures 0.
            column = GetLineOffsetX(text.substr(i + 1));
            continue;
        }
        // Only the drawing position is cut to whole pixels; the advance keeps its fraction, so the
        // rounding does not pile up along the line.
        const auto glyphX = static_cast<float>(static_cast<int32_t>(x + advance + static_cast<float>(column)));
        const auto glyphY = static_cast<float>(static_cast<int32_t>(
            static_cast<float>(row + (lineHeight + lineSpacing) * line) + y));
        const int32_t drawn = DrawGlyph(text[i], glyphX, glyphY);
        // A character that drew nothing gets no letter spacing either.
        if (drawn != 0) advance += static_cast<float>(drawn + letterSpacing) * scale;
    }
}

void QCSimpleFont::DrawFormatArguments(float x, float y, const char16_t* format,
                                       std::span<const QOR::FormatArg> arguments) {
    const int32_t length = QOR::VFormatWide(buffer, kBufferCapacity, format, arguments);
    if (length == 0) return;
    // A cut text (-1) is drawn as far as it was written.
    DrawText(x, y, std::u16string_view(buffer));
}
