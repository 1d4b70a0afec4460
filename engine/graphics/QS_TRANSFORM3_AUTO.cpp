/*
 * Loads a transform from an XML node and converts screen fractions into pixel positions.
 */
#include "engine/graphics/QS_TRANSFORM3_AUTO.h"

#include "engine/core/QORParse.h"

namespace QOR {
int32_t gLayoutWidth = 1024;
int32_t gLayoutHeight = 768;
}  // namespace QOR

void QS_TRANSFORM3_AUTO::LoadXml(const pugi::xml_node& node) {
    // Has to run first, because it writes the x and y that the attributes below replace.
    Parse(node.text().get());
    if (const pugi::xml_attribute x = node.attribute("auto_x")) {
        auto_x = QOR::ToFloat(x.value());
        // Converted once, at load: 0.5 of 1024 gives 512.
        position.x = static_cast<float>(QOR::gLayoutWidth) * auto_x;
    }
    if (const pugi::xml_attribute y = node.attribute("auto_y")) {
        auto_y = QOR::ToFloat(y.value());
        position.y = static_cast<float>(QOR::gLayoutHeight) * auto_y;
    }
}
