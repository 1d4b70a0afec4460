/*
 * Turns a bitmap font description into glyphs with texture coordinates and draws formatted text as
 * textured quads. LoadFromXml reads the common sizes first, because the glyphs are checked against
 * them, then the glyphs, then the kerning pairs, which are stored in the glyph they move. Reserve
 * prepares the vertex, index and text buffers that the draws reuse. DrawFormatArguments formats
 * into the text buffer, runs a pen over the characters relative to the hot spot and hands the
 * quads to the renderer in one call. Drawing and measuring give nothing until loaded is set.
 */
#include "engine/graphics/QCFont.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/QORLog.h"
#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"
#include "engine/platform/QCRenderer.h"

namespace {
// No page, glyph or advance of a real font comes near this; larger values are broken data.
constexpr uint32_t kMaxExtent = 16384;
constexpr int32_t kMaxOffset = 4096;

uint32_t UnsignedAttribute(const pugi::xml_node& node, const char* name) {
    // For a missing attribute pugixml returns an empty string, not null, so the parser gets a
    // valid pointer; the 0 stays when it stores nothing.
    uint32_t value = 0;
    QOR::ParseUInt(value, node.attribute(name).value());
    return value;
}

int32_t SignedAttribute(const pugi::xml_node& node, const char* name) {
    int32_t value = 0;
    QOR::ParseInt(value, node.attribute(name).value());
    return value;
}

// A UTF-16 code unit that stands for a character by itself.
bool IsCharacterId(uint32_t id) { return id <= 0xFFFF && (id < 0xD800 || id > 0xDFFF); }

std::string Describe(std::string_view what, uint32_t id, std::string_view problem) {
    std::string text(what);
    text += ' ';
    text += QOR::UIntToString(id);
    text += ' ';
    text += problem;
    return text;
}

// Passes over a declaration or comments in front of the root. Without an element the result is an
// empty node, on which pugixml lookups yield empty nodes again.
pugi::xml_node FirstElement(const pugi::xml_node& parent) {
    pugi::xml_node child = parent.first_child();
    while (child && child.type() != pugi::node_element) child = child.next_sibling();
    return child;
}
}  // namespace

bool QCFont::LoadFromXml(const pugi::xml_document* document, QS_TEXTURE* newTexture, uint32_t newCapacity,
                         std::string_view source) {
    if (document == nullptr || newTexture == nullptr) return false;
    // This resets loaded, which becomes true only as the last step, so a description refused by
    // ReadCommon leaves a font that draws nothing.
    Clear();
    texture = newTexture;
    const pugi::xml_node root = FirstElement(*document);
    face = root.child("info").attribute("face").as_string();
    if (!ReadCommon(root, source)) return false;
    ReadChars(root.child("chars"), source);
    ReadKernings(root.child("kernings"), source);
    Reserve(newCapacity);
    loaded = true;
    return true;
}

bool QCFont::ReadCommon(const pugi::xml_node& root, std::string_view source) {
    const pugi::xml_node common = root.child("common");
    lineHeight = UnsignedAttribute(common, "lineHeight");
    base = UnsignedAttribute(common, "base");
    scaleW = UnsignedAttribute(common, "scaleW");
    scaleH = UnsignedAttribute(common, "scaleH");
    // A size of 0 passes, since ReadChars can fall back on the texture's size.
    if (lineHeight > kMaxExtent || base > kMaxExtent || scaleW > kMaxExtent || scaleH > kMaxExtent) {
        QOR::LogError(source, "has a line height or page size beyond 16384; the font is not loaded");
        return false;
    }
    return true;
}

void QCFont::ReadChars(const pugi::xml_node& chars, std::string_view source) {
    // Without a page size the texture's own size gives the texture coordinates.
    float pageWidth = static_cast<float>(scaleW);
    float pageHeight = static_cast<float>(scaleH);
    // One missing size is enough to take both from the texture, so that width and height have the
    // same source.
    if (chars.first_child() && (scaleW == 0 || scaleH == 0)) {
        QOR::LogWarning(source, "has no page size (scaleW, scaleH); the texture's size is used");
        pageWidth = static_cast<float>(texture->width);
        pageHeight = static_cast<float>(texture->height);
    }
    for (const pugi::xml_node& node : chars.children()) {
        if (node.type() == pugi::node_element) ReadGlyph(node, source, pageWidth, pageHeight);
    }
}

void QCFont::ReadGlyph(const pugi::xml_node& node, std::string_view source, float pageWidth, float pageHeight) {
    const uint32_t id = UnsignedAttribute(node, "id");
    if (!IsCharacterId(id)) {
        QOR::LogError(source, Describe("glyph", id, "is not a UTF-16 character; skipped"));
        return;
    }
    const char16_t character = static_cast<char16_t>(id);
    if (glyphs.contains(character)) return;  // the first description of a character stays
    auto glyph = std::make_unique<QS_GLYPH>();
    // The back pointer stays valid because a font can be neither copied nor moved.
    glyph->font = this;
    // Held in 64 bits so that the sums below cannot wrap: x 4294967290 with width 10 gives
    // 4294967300, which fails the page check, where 32 bits would give 4 and pass.
    const uint64_t x = UnsignedAttribute(node, "x");
    const uint64_t y = UnsignedAttribute(node, "y");
    glyph->width = UnsignedAttribute(node, "width");
    glyph->height = UnsignedAttribute(node, "height");
    glyph->xoffset = SignedAttribute(node, "xoffset");
    glyph->yoffset = SignedAttribute(node, "yoffset");
    glyph->xadvance = UnsignedAttribute(node, "xadvance");
    // A page size of 0 means unknown and limits nothing; the extent checks below still apply.
    const bool outsidePage = (scaleW != 0 && x + glyph->width > scaleW) || (scaleH != 0 && y + glyph->height > scaleH);
    if (outsidePage || glyph->width > kMaxExtent || glyph->height > kMaxExtent || glyph->xadvance > kMaxExtent ||
        std::abs(int64_t(glyph->xoffset)) > kMaxOffset || std::abs(int64_t(glyph->yoffset)) > kMaxOffset) {
        QOR::LogError(source, Describe("glyph", id, "lies outside its page or has absurd metrics; skipped"));
        return;
    }
    // A texture without a size must not be divided by. On a page 256 wide, x 32 and width 16 give
    // u0 = 0.125 and u1 = 0.1875.
    if (pageWidth > 0.0f && pageHeight > 0.0f) {
        glyph->u0 = static_cast<float>(x) / pageWidth;
        glyph->v0 = static_cast<float>(y) / pageHeight;
        glyph->u1 = static_cast<float>(x + glyph->width) / pageWidth;
        glyph->v1 = static_cast<float>(y + glyph->height) / pageHeight;
    } else {
        glyph->u0 = glyph->v0 = glyph->u1 = glyph->v1 = 0.0f;
    }
    glyphs.emplace(character, std::move(glyph));
}

void QCFont::ReadKernings(const pugi::xml_node& kernings, std::string_view source) {
    for (const pugi::xml_node& pair : kernings.children()) {
        if (pair.type() != pugi::node_element) continue;
        const uint32_t first = UnsignedAttribute(pair, "first");
        const uint32_t second = UnsignedAttribute(pair, "second");
        // Written signed, read as the 32-bit pattern: "-2" acts as -2.
        const int32_t amount = static_cast<int32_t>(UnsignedAttribute(pair, "amount"));
        // The absolute value is taken in 64 bits because that of the lowest 32-bit integer does
        // not fit in 32.
        if (!IsCharacterId(first) || !IsCharacterId(second) || std::abs(int64_t(amount)) > kMaxOffset) {
            QOR::LogError(source, Describe("kerning pair with second character", second, "is out of range; skipped"));
            continue;
        }
        // The pair is kept by its second character, the one that gets moved, so the glyphs must
        // have been read before; a pair without that glyph is dropped.
        auto glyph = glyphs.find(static_cast<char16_t>(second));
        if (glyph == glyphs.end()) continue;
        // Of repeated pairs the last one counts, unlike repeated glyphs, where the first stays.
        glyph->second->kerning[static_cast<char16_t>(first)] = amount;
    }
}

void QCFont::Reserve(uint32_t n) {
    // With 16383 characters there are 16384 quads, and the last one uses the vertices 65532 to
    // 65535, the highest a 16-bit index can name.
    if (n > kMaxCapacity) {
        QOR::LogWarning(face.empty() ? "font" : face, "cannot hold more than 16383 characters in one text");
        n = kMaxCapacity;
    }
    const size_t quads = size_t(n) + 1;
    // The indices of a quad depend only on its number, so those already written stay right and
    // only added quads are filled. Quad 1 gets 4, 5, 6 and 4, 6, 7.
    const size_t filled = indexBuffer.size() / 6;
    vertexBuffer.resize(quads * 4);
    indexBuffer.resize(quads * 6);
    for (size_t i = filled; i < quads; ++i) {
        const auto first = static_cast<uint16_t>(4 * i);
        uint16_t* out = indexBuffer.data() + 6 * i;
        out[0] = first;
        out[1] = static_cast<uint16_t>(first + 1);
        out[2] = static_cast<uint16_t>(first + 2);
        out[3] = first;
        out[4] = static_cast<uint16_t>(first + 2);
        out[5] = static_cast<uint16_t>(first + 3);
    }
    textBuffer.resize(quads);
    capacity = n;
}

// Lays the text out around the origin and leaves the placing at (x, y) to the transform. A
// character makes at most one quad, and the vertex buffer has a quad for each place in the text
// buffer, so the layout cannot run past it.
void QCFont::DrawFormatArguments(float x, float y, const char16_t* format, std::span<const QOR::FormatArg> arguments) {
    QCRenderer* renderer = QOR::gRenderer;
    if (!loaded || renderer == nullptr || textBuffer.empty()) return;
    const int32_t length = QOR::VFormatWide(textBuffer.data(), textBuffer.size(), format, arguments);
    if (length <= 0) return;  // nothing, or a text cut short: better none than half of it
    const std::u16string_view text(textBuffer.data(), static_cast<size_t>(length));

    float penX = GetLineOffsetX(text);
    float penY = GetOffsetY(text);
    const char16_t* previous = nullptr;
    int32_t quads = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t character = text[i];
        if (character == u'\n') {
            // The previous character stays: a kerning pair may span the line break.
            penY += static_cast<float>(lineHeight);
            // Each line is aligned by its own width, so the pen restarts from the measure of the
            // text after the break.
            penX = GetLineOffsetX(text.substr(i + 1));
            continue;
        }
        const QS_GLYPH* glyph = FindGlyph(character);
        // A character without a glyph takes no room, just as in MeasureLine, so the alignment
        // still fits. It does not become the previous character either.
        if (glyph == nullptr) continue;
        BuildGlyphQuad(*glyph, penX, penY, previous, vertexBuffer.data() + 4 * quads);
        previous = &text[i];
        ++quads;
    }
    if (quads == 0) return;
    for (int32_t i = 0; i < 4 * quads; ++i) vertexBuffer[i].colour = colour;

    // The position is set anew for each draw, while a parent given by the owner still acts through
    // GetWorld. The renderer's model matrix is overwritten and not put back.
    transform.position = {x, y, 0.0f};
    QS_TRANSFORM3 world;
    transform.GetWorld(world);
    QOR::MatrixIdentity(renderer->model);
    QOR::MatrixFromTransform(renderer->model, world);
    renderer->Draw(vertexBuffer.data(), texture, &state, 4 * quads, indexBuffer.data(), 6 * quads);
}

// Writes the corners clockwise from the upper left, the order the indices from Reserve rely on,
// and advances the pen. With the pen at 100, kerning -2, xoffset 1, width 8 and xadvance 10, the
// quad spans 99 to 107 and the pen moves to 110.
void QCFont::BuildGlyphQuad(const QS_GLYPH& glyph, float& penX, float penY, const char16_t* previous,
                            QS_VERTEX* quad) const {
    // The kerning moves this glyph only; the pen goes on from where it was.
    float kerned = penX;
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
        if (character == u'\n') break;
        if (const QS_GLYPH* glyph = FindGlyph(character)) width += glyph->xadvance;
    }
    return width;
}

float QCFont::GetLineOffsetX(std::u16string_view text) const {
    // In float: the width is unsigned, and its negation must not wrap.
    const float width = static_cast<float>(MeasureLine(text));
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
    // A newline at the end counts as one more line. Two newlines at a line height of 20 make a
    // block 60 high, which starts at -30 when centred.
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

// Leaves the texture, the face and the buffers in place. Pointers obtained from FindGlyph are
// invalid afterwards.
void QCFont::Clear() {
    if (!loaded) return;
    glyphs.clear();
    colour = kDefaultColour;
    alignment = kDefaultAlignment;
    loaded = false;
}

const QS_GLYPH* QCFont::FindGlyph(char16_t character) const {
    auto found = glyphs.find(character);
    return found != glyphs.end() ? found->second.get() : nullptr;
}
