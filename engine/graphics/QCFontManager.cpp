#include "engine/graphics/QCFontManager.h"

#include "engine/core/QORLog.h"
#include "engine/platform/QCRenderer.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QCXmlHandle.h"

namespace {
// The texture with one reference held on its entry; the default texture (never counted) when
// the resource is missing or no picture.
QS_TEXTURE* AcquireTexture(std::string_view resourceName) {
    if (QOR::gResources == nullptr) return QOR::GetTexture(nullptr);
    // One lock covers the lookup and the counting, so the entry found is the one that gets the
    // reference.
    auto guard = QOR::gResources->Lock();
    QS_RESOURCE* entry = QOR::gResources->Find(resourceName);
    QS_TEXTURE* texture = QOR::GetTexture(entry);
    if (entry == nullptr) {
        QOR::LogWarning(resourceName, "is missing; the font is drawn with the default texture");
    } else if (entry->kind == QS_RESOURCE::kTexture && entry->data == texture) {
        QOR::gResources->AddReference(entry);
    }
    return texture;
}
}  // namespace

bool QCFontManager::LoadFromResource(std::string_view resourceName) {
    const QCXmlHandle document(resourceName);
    if (!document) {
        QOR::LogError(resourceName, "is missing or no XML; no fonts were loaded");
        return false;
    }
    const pugi::xml_node element = document->child("fonts");
    if (element) LoadFonts(element);
    if (!element) QOR::LogError(resourceName, "has no element \"fonts\"");
    return static_cast<bool>(element);
}

void QCFontManager::LoadFonts(const pugi::xml_node& element) {
    for (const pugi::xml_node& entry : element.children()) {
        if (entry.type() != pugi::node_element) continue;
        const pugi::xml_attribute name = entry.attribute("name");
        const pugi::xml_attribute textureName = entry.attribute("texture");
        const pugi::xml_attribute xmlName = entry.attribute("xml");
        if (!name || !textureName || !xmlName || fonts.contains(std::string_view(name.value()))) continue;
        // Held while the glyph table is read from it.
        const QCXmlHandle description = QCXmlHandle::Required(xmlName.value());
        QS_TEXTURE* texture = AcquireTexture(textureName.value());
        auto font = std::make_unique<QCFont>();
        // The labels of the same description draw from the same glyphs.
        font->texture = texture;
        font->Use(QCGlyphTable::Shared(xmlName.value(), texture), texture, kCapacity);
        fonts.emplace(name.value(), std::move(font));
    }
}

void QCFontManager::ReleaseTextures() {
    const QS_TEXTURE* fallback = QOR::gRenderer != nullptr ? QOR::gRenderer->defaultTexture : nullptr;
    for (auto& [name, font] : fonts) {
        // The default texture was never counted, so it is left out. The fonts themselves stay in
        // the map, and pointers from Find remain valid.
        if (font->texture != nullptr && font->texture != fallback) QOR::ReleaseTexture(font->texture);
        // The purge may free the picture: the font must not draw with it any more.
        font->Clear();
        font->texture = nullptr;
    }
    QOR::PurgeResources();
}

QCFont* QCFontManager::Find(std::string_view name) const {
    auto found = fonts.find(name);
    return found != fonts.end() ? found->second.get() : nullptr;
}
