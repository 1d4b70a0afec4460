#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/QORFormat.h"
#include "engine/graphics/QCQuad.h"

// One character of a simple font; texture coordinates from the texture's pixel size.
struct QS_SIMPLE_GLYPH {
    int32_t id = 0;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xoffset = 0;
    int32_t yoffset = 0;
    int32_t xadvance = 0;
};

// The plain bitmap font of the text line and the list box: the same description as QCFont
// ("common" "lineHeight" and the "chars" children only), drawn glyph by glyph through one quad
// in whole pixels. An unknown character is drawn as '?' but measures 0.
class QCSimpleFont {
public:
    static constexpr int32_t kBufferCapacity = 600;

    QCSimpleFont() = default;
    // Reads the font element (the description's "font") over the caller's texture.
    QCSimpleFont(const pugi::xml_node& font, QS_TEXTURE* texture, std::string_view source = "font description");
    QCSimpleFont(const QCSimpleFont&) = delete;
    QCSimpleFont& operator=(const QCSimpleFont&) = delete;

    // 1, or -1 when no glyph was read (also for no texture); `source` names the description in
    // messages.
    int32_t LoadFromXml(const pugi::xml_node& font, QS_TEXTURE* texture, std::string_view source = "font description");

    void DrawText(float x, float y, std::u16string_view text);
    // Formats into the font's buffer; a text cut short is drawn as far as it was written.
    template <typename... Args>
    void DrawFormat(float x, float y, const char16_t* format, const Args&... args) {
        const QOR::FormatArg packed[sizeof...(Args) + 1] = {QOR::FormatArg(args)..., QOR::FormatArg(0)};
        DrawFormatArguments(x, y, format, std::span<const QOR::FormatArg>(packed, sizeof...(Args)));
    }
    void DrawFormatArguments(float x, float y, const char16_t* format, std::span<const QOR::FormatArg> arguments);
    // Draws the glyph of the character, else that of '?'; answers its advance, 0 when none.
    int32_t DrawGlyph(char16_t character, float x, float y);

    int32_t MeasureLine(std::u16string_view text) const;
    int32_t GetGlyphAdvance(char16_t character) const;
    int32_t GetLineOffsetX(std::u16string_view text) const;
    int32_t GetOffsetY(std::u16string_view text) const;

    const QS_SIMPLE_GLYPH* FindGlyph(char16_t character) const;
    size_t GlyphCount() const { return glyphs.size(); }

    std::unique_ptr<QCQuad> quad;  // the whole texture; owners give it the font's colour
    int32_t letterSpacing = 0;
    int32_t lineSpacing = 0;
    int32_t lineHeight = 0;
    int32_t cellWidth = 0;  // the text line centres its caret with it
    float textureWidth = 0.0f;
    float textureHeight = 0.0f;
    int32_t alignment = 0;

private:
    std::map<char16_t, QS_SIMPLE_GLYPH> glyphs;
    char16_t buffer[kBufferCapacity] = {};
};
