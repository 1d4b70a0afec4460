/*
 * Finds elements, compares names and reads yes-or-no values for the GUI loaders, without keeping
 * any state.
 */
#include "engine/gui/QORGuiXml.h"

namespace QOR {
bool SameGuiName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only a to z are folded, byte by byte and independent of the locale; bytes of other UTF-8
        // letters have to match exactly.
        const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

pugi::xml_node GuiChild(pugi::xml_node element, std::string_view name) {
    for (pugi::xml_node node = element.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_element && SameGuiName(node.name(), name)) return node;
    return {};
}

bool GuiBool(std::string_view text) {
    if (text.empty()) return false;
    const char c = text.front();
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}
}  // namespace QOR
