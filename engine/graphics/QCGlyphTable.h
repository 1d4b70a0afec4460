#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/QCTextScratch.h"

struct QS_TEXTURE;

// One character of a bitmap font: where it lies in the texture and how it sits on the line.
struct QS_GLYPH {
    uint32_t width = 10;
    uint32_t height = 10;
    int32_t xoffset = 0;
    int32_t yoffset = 0;
    uint32_t xadvance = 0;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
    // Amounts for pairs in which this glyph is the second character, by the first one.
    std::map<char16_t, int32_t> kerning;
};

// What a BMFont description ("info", "common", "chars", "kernings") says, read once. Nothing
// changes it after reading, so every font drawn from the same description can share one, and
// with it the one place where they lay out the text they draw.
struct QCGlyphTable {
    std::string face;
    uint32_t lineHeight = 0;
    uint32_t base = 0;
    uint32_t scaleW = 0;
    uint32_t scaleH = 0;
    std::map<char16_t, QS_GLYPH> glyphs;
    // Used by draws only, which all run on the main thread.
    mutable QCTextScratch scratch;

    // Null for a description whose sizes make no sense; `source` names it in messages. Without a
    // page size the texture's own size (when there is one) gives the texture coordinates.
    static std::shared_ptr<const QCGlyphTable> Read(const pugi::xml_document& document, const QS_TEXTURE* texture,
                                                    std::string_view source);
    // The tables of the named description, read on first use and shared by everybody who holds
    // them; read again once they have all let go. Null when it is missing, no XML or unusable.
    static std::shared_ptr<const QCGlyphTable> Shared(std::string_view resourceName, const QS_TEXTURE* texture);

    const QS_GLYPH* Find(char16_t character) const;
};
