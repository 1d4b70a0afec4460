#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>

class QCFont;
class QCFontManager;

// How a widget writes: a font of the font manager by name, a colour and a hot spot, from the
// attributes "fntName", "fntColor" (AARRGGBB) and "fntHotSpot" (a hot-spot name).
class QCTextStyle {
public:
    // False for no node or no fonts, without "fntName", or when no font has that name (the
    // style then has no font). Colour and hot spot keep their values when not given.
    bool LoadFromXml(const pugi::xml_node& node, const QCFontManager* fonts);

    QCFont* font = nullptr;  // the manager's
    std::string fontName;
    uint32_t colour = 0xFFFFFFFF;
    int32_t hotSpot = 4;
};
