/*
 * Turns a BMFont XML description into a glyph table and hands the same table to everyone who asks
 * for that resource while it is still held. Shared first looks for a live table on the resource
 * entry and only otherwise opens the document and calls Read. Read fills a new table in a fixed
 * order: page sizes first, because glyphs are checked against them, then glyphs, then kernings,
 * which are stored inside glyphs already read. Oversized common values reject the whole
 * description, while a bad glyph or kerning pair is logged and left out alone.
 */
#include "engine/graphics/QCGlyphTable.h"

#include <cstdlib>

#include "engine/core/QORLog.h"
#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"
#include "engine/platform/QS_TEXTURE.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QCXmlHandle.h"

namespace {
// No page, glyph or advance of a real font comes near this; larger values are broken data.
constexpr uint32_t kMaxExtent = 16384;
// Limits offsets and kerning amounts in both directions: -4096 passes, -4097 does not.
constexpr int32_t kMaxOffset = 4096;

// A null node or a missing attribute gives the parser an empty string, not a null pointer, so
// callers pass the result of child() unchecked.
uint32_t UnsignedAttribute(const pugi::xml_node& node, const char* name) {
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

// Describe("glyph", 55296, "is not a UTF-16 character; skipped") gives "glyph 55296 is not a
// UTF-16 character; skipped".
std::string Describe(std::string_view what, uint32_t id, std::string_view problem) {
    std::string text(what);
    text += ' ';
    text += QOR::UIntToString(id);
    text += ' ';
    text += problem;
    return text;
}

// Passes over comments or a declaration ahead of the root element; without any element the result
// is a null node.
pugi::xml_node FirstElement(const pugi::xml_node& parent) {
    pugi::xml_node child = parent.first_child();
    while (child && child.type() != pugi::node_element) child = child.next_sibling();
    return child;
}

class Reader {
public:
    Reader(QCGlyphTable& table, std::string_view source) : table(table), source(source) {}

    bool ReadCommon(const pugi::xml_node& root) {
        const pugi::xml_node common = root.child("common");
        table.lineHeight = UnsignedAttribute(common, "lineHeight");
        table.base = UnsignedAttribute(common, "base");
        table.scaleW = UnsignedAttribute(common, "scaleW");
        table.scaleH = UnsignedAttribute(common, "scaleH");
        if (table.lineHeight > kMaxExtent || table.base > kMaxExtent || table.scaleW > kMaxExtent ||
            table.scaleH > kMaxExtent) {
            QOR::LogError(source, "has a line height or page size beyond 16384; the font is not loaded");
            return false;
        }
        return true;
    }

    void ReadChars(const pugi::xml_node& chars, const QS_TEXTURE* texture) {
        float pageWidth = static_cast<float>(table.scaleW);
        float pageHeight = static_cast<float>(table.scaleH);
        if (chars.first_child() && (table.scaleW == 0 || table.scaleH == 0)) {
            QOR::LogWarning(source, "has no page size (scaleW, scaleH); the texture's size is used");
            // One zero dimension is enough to replace both. Without a texture both become 0, which
            // ReadGlyph tests before it divides.
            pageWidth = texture ? static_cast<float>(texture->width) : 0.0f;
            pageHeight = texture ? static_cast<float>(texture->height) : 0.0f;
        }
        for (const pugi::xml_node& node : chars.children()) {
            if (node.type() == pugi::node_element) ReadGlyph(node, pageWidth, pageHeight);
        }
    }

    void ReadKernings(const pugi::xml_node& kernings) {
        for (const pugi::xml_node& pair : kernings.children()) {
            if (pair.type() != pugi::node_element) continue;
            const uint32_t first = UnsignedAttribute(pair, "first");
            const uint32_t second = UnsignedAttribute(pair, "second");
            // Written signed, read as the 32-bit pattern: "-2" acts as -2.
            const int32_t amount = static_cast<int32_t>(UnsignedAttribute(pair, "amount"));
            // Widened to 64 bits because the absolute value of -2147483648 does not fit in 32. The
            // message gives the second character even when the first or the amount is at fault.
            if (!IsCharacterId(first) || !IsCharacterId(second) || std::abs(int64_t(amount)) > kMaxOffset) {
                QOR::LogError(source, Describe("kerning pair with second character", second, "is out of range; skipped"));
                continue;
            }
            // A pair is kept with its second character, so it is dropped silently when that glyph
            // was not read; the first needs no glyph. A repeated pair overwrites the earlier
            // amount.
            auto glyph = table.glyphs.find(static_cast<char16_t>(second));
            if (glyph == table.glyphs.end()) continue;
            glyph->second.kerning[static_cast<char16_t>(first)] = amount;
        }
    }

private:
    void ReadGlyph(const pugi::xml_node& node, float pageWidth, float pageHeight) {
        const uint32_t id = UnsignedAttribute(node, "id");
        if (!IsCharacterId(id)) {
            QOR::LogError(source, Describe("glyph", id, "is not a UTF-16 character; skipped"));
            return;
        }
        const char16_t character = static_cast<char16_t>(id);
        if (table.glyphs.contains(character)) return;  // the first description of a character stays
        QS_GLYPH glyph;
        // Kept in 64 bits so that the sums below cannot wrap: in 32 bits, x 4294967295 plus width
        // 2 would be 1 and seem to lie inside the page.
        const uint64_t x = UnsignedAttribute(node, "x");
        const uint64_t y = UnsignedAttribute(node, "y");
        glyph.width = UnsignedAttribute(node, "width");
        glyph.height = UnsignedAttribute(node, "height");
        glyph.xoffset = SignedAttribute(node, "xoffset");
        glyph.yoffset = SignedAttribute(node, "yoffset");
        glyph.xadvance = UnsignedAttribute(node, "xadvance");
        // A zero page dimension switches off the check on its axis. Touching the edge is allowed:
        // x 240 plus width 16 fits a page 256 wide.
        const bool outsidePage = (table.scaleW != 0 && x + glyph.width > table.scaleW) ||
                                 (table.scaleH != 0 && y + glyph.height > table.scaleH);
        if (outsidePage || glyph.width > kMaxExtent || glyph.height > kMaxExtent || glyph.xadvance > kMaxExtent ||
            std::abs(int64_t(glyph.xoffset)) > kMaxOffset || std::abs(int64_t(glyph.yoffset)) > kMaxOffset) {
            QOR::LogError(source, Describe("glyph", id, "lies outside its page or has absurd metrics; skipped"));
            return;
        }
        if (pageWidth > 0.0f && pageHeight > 0.0f) {
            // With x 64, width 16 and a page 256 wide, u0 is 0.25 and u1 is 0.3125.
            glyph.u0 = static_cast<float>(x) / pageWidth;
            glyph.v0 = static_cast<float>(y) / pageHeight;
            glyph.u1 = static_cast<float>(x + glyph.width) / pageWidth;
            glyph.v1 = static_cast<float>(y + glyph.height) / pageHeight;
        } else {
            // Set explicitly, since a glyph's default coordinates span the whole texture.
            glyph.u0 = glyph.v0 = glyph.u1 = glyph.v1 = 0.0f;
        }
        table.glyphs.emplace(character, std::move(glyph));
    }

    QCGlyphTable& table;
    std::string_view source;
};
}  // namespace

std::shared_ptr<const QCGlyphTable> QCGlyphTable::Read(const pugi::xml_document& document, const QS_TEXTURE* texture,
                                                       std::string_view source) {
    auto table = std::make_shared<QCGlyphTable>();
    Reader reader(*table, source);
    const pugi::xml_node root = FirstElement(document);
    table->face = root.child("info").attribute("face").as_string();
    if (!reader.ReadCommon(root)) return nullptr;
    reader.ReadChars(root.child("chars"), texture);
    reader.ReadKernings(root.child("kernings"));
    return table;
}

std::shared_ptr<const QCGlyphTable> QCGlyphTable::Shared(std::string_view resourceName, const QS_TEXTURE* texture) {
    if (QOR::gResources == nullptr) return nullptr;
    // Held until return, so the lookup, the reading and the storing of the new table happen under
    // one lock.
    auto guard = QOR::gResources->Lock();
    QS_RESOURCE* entry = QOR::gResources->Find(resourceName);
    if (entry == nullptr) return nullptr;
    // The entry holds the table weakly, so lock() gives null once the last holder has let go. The
    // texture argument counts only for the call that reads the description.
    if (auto shared = std::static_pointer_cast<const QCGlyphTable>(entry->shared.lock())) return shared;
    std::shared_ptr<const QCGlyphTable> table;
    {
        // The table copies its values out of the XML, so the handle can end with this block.
        const QCXmlHandle document(resourceName);
        if (!document) return nullptr;
        table = Read(*document, texture, resourceName);
    }
    // The document goes with the next purge; the tables stay while anybody holds them.
    entry->shared = table;
    return table;
}

// The pointer leads into the table's map, so the caller must keep the table alive while using it.
const QS_GLYPH* QCGlyphTable::Find(char16_t character) const {
    auto found = glyphs.find(character);
    return found != glyphs.end() ? &found->second : nullptr;
}
