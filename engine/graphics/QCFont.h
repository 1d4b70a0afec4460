#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/QORFormat.h"
#include "engine/core/QS_VERTEX.h"
#include "engine/graphics/QCGlyphTable.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/platform/QS_TEXTURE.h"

// A bitmap font: the glyph tables of a BMFont description (its own, or shared with every font of
// the same description) over one texture, with its own colour, alignment, transform and capacity.
// A formatted text is laid out with kerning in the tables' scratch, placed by one of the nine hot
// spots (0 upper left, 4 centre, 8 lower right) and drawn with a single renderer call.
class QCFont {
public:
    static constexpr uint32_t kDefaultState = 0x2432;
    static constexpr uint32_t kDefaultColour = 0xFFFFFFFF;
    static constexpr int32_t kDefaultAlignment = 4;
    // The quads of one text are indexed with 16 bits.
    static constexpr uint32_t kMaxCapacity = 16383;

    QCFont() = default;
    QCFont(const QCFont&) = delete;
    QCFont& operator=(const QCFont&) = delete;
    ~QCFont() = default;

    // False for no document or no texture, or a description whose sizes make no sense; `source`
    // names the description in messages. Keeps the texture, reads the glyphs and takes texts of
    // up to `capacity` characters.
    bool LoadFromXml(const pugi::xml_document* document, QS_TEXTURE* texture, uint32_t capacity,
                     std::string_view source = "font description");
    // The same with tables read before; false for no tables or no texture.
    bool Use(std::shared_ptr<const QCGlyphTable> tables, QS_TEXTURE* texture, uint32_t capacity);
    // Texts of up to n characters are drawn, longer ones not at all. The room for them is taken
    // in the tables' scratch by the first draw that needs it.
    void Reserve(uint32_t n);

    // Formats the text (arguments are checked against their conversions) and draws it with its
    // hot spot at (x, y). Nothing when unloaded, when the text is empty or when it did not fit.
    template <typename... Args>
    void DrawFormat(float x, float y, const char16_t* format, const Args&... args) {
        const QOR::FormatArg packed[sizeof...(Args) + 1] = {QOR::FormatArg(args)..., QOR::FormatArg(0)};
        DrawFormatArguments(x, y, format, std::span<const QOR::FormatArg>(packed, sizeof...(Args)));
    }
    void DrawFormatArguments(float x, float y, const char16_t* format, std::span<const QOR::FormatArg> arguments);

    // The advances of the characters up to the first newline; kerning is not counted.
    uint32_t MeasureLine(std::u16string_view text) const;
    // Where the line starting at text begins relative to x, and the whole block relative to y.
    float GetLineOffsetX(std::u16string_view text) const;
    float GetOffsetY(std::u16string_view text) const;
    // Lets go of the glyphs and puts colour and alignment back to their defaults.
    void Clear();

    const QS_GLYPH* FindGlyph(char16_t character) const;
    size_t GlyphCount() const { return tables ? tables->glyphs.size() : 0; }
    const QCGlyphTable* Tables() const { return tables.get(); }
    uint32_t GetCapacity() const { return capacity; }

    std::string face;
    uint32_t lineHeight = 0;  // the description's, unless the owner sets its own
    uint32_t base = 0;
    uint32_t scaleW = 0;
    uint32_t scaleH = 0;
    QS_TEXTURE* texture = nullptr;
    bool loaded = false;
    uint32_t colour = kDefaultColour;
    int32_t alignment = kDefaultAlignment;
    uint32_t state = kDefaultState;
    QS_TRANSFORM3 transform;  // owners may give it a parent

private:
    void BuildGlyphQuad(const QS_GLYPH& glyph, float& penX, float penY, const char16_t* previous, QS_VERTEX* quad) const;

    std::shared_ptr<const QCGlyphTable> tables;
    uint32_t capacity = 0;
};
