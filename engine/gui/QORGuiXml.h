#pragma once
#include <pugixml.hpp>

#include <string_view>

// The reading helpers of the GUI XML: element names match in any case.
namespace QOR {
// Equal names, ASCII letters compared in any case.
bool SameGuiName(std::string_view a, std::string_view b);
// The first child element of that name in any case; an empty node when none.
pugi::xml_node GuiChild(pugi::xml_node element, std::string_view name);
// True when the text starts with '1', 't', 'T', 'y' or 'Y'.
bool GuiBool(std::string_view text);
}  // namespace QOR
