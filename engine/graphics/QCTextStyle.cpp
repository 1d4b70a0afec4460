/*
 * Fills a text style from the attributes of an XML node and resolves its font by name through the
 * font manager.
 */
#include "engine/graphics/QCTextStyle.h"

#include "engine/core/QORParse.h"
#include "engine/core/QS_COLOR.h"
#include "engine/graphics/QCFontManager.h"

bool QCTextStyle::LoadFromXml(const pugi::xml_node& node, const QCFontManager* fonts) {
    if (!node || fonts == nullptr) return false;
    const pugi::xml_attribute name = node.attribute("fntName");
    if (!name) return false;
    fontName = name.value();
    if (const pugi::xml_attribute colourText = node.attribute("fntColor")) {
        QS_COLOR parsed;
        parsed.ParseHex(colourText.value());
        colour = parsed.GetARGB();
    }
    if (const pugi::xml_attribute hotSpotName = node.attribute("fntHotSpot")) {
        hotSpot = QOR::ParseHotSpot(hotSpotName.value());
    }
    // Looked up last, so name, colour and hot spot are already stored even when the answer is
    // false.
    font = fonts->Find(fontName);
    return font != nullptr;
}
