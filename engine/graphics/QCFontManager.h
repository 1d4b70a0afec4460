#pragma once
#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/QCFont.h"

// The game's fonts by name, from fonts.xml: an element "fonts" whose children name a font
// ("name"), its picture ("texture") and its description ("xml"), each a resource name.
class QCFontManager {
public:
    static constexpr uint32_t kCapacity = 600;

    QCFontManager() = default;
    QCFontManager(const QCFontManager&) = delete;
    QCFontManager& operator=(const QCFontManager&) = delete;

    // False when the resource is missing, is no XML or has no element "fonts".
    bool LoadFromResource(std::string_view resourceName);
    // An entry without all three attributes is skipped, as is a name met again (the first one
    // stays). A description that cannot be read ends the program with the fatal load error; a
    // missing picture gives the default texture.
    void LoadFonts(const pugi::xml_node& fonts);
    // Gives back the pictures (the fonts then draw nothing) and purges the repository.
    void ReleaseTextures();

    QCFont* Find(std::string_view name) const;
    size_t Size() const { return fonts.size(); }

private:
    std::map<std::string, std::unique_ptr<QCFont>, std::less<>> fonts;
};
