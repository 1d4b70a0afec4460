#pragma once
#include <pugixml.hpp>

#include <array>
#include <string_view>

class QCWindow;
class QCWindowManager;

// The game's window factory: the window manager's fallback for the types its registry does not
// know. It knows a fixed list of type names, tested in order; each has a creator slot, filled by
// the class that makes windows of that type (the engine's edit box and simple window from the
// start, the game's screens through their registration at start-up).
using gcWindowCreator = QCWindow* (*)();

inline constexpr std::array<std::string_view, 12> kGameWindowTypes = {
    "GG_WINDOW_OPTIONS", "WindowSidebar",        "G_WINDOW_EDITBOX", "GG_WINDOW_LEVEL",
    "GG_WINDOW_HELP",    "GG_WINDOW_TROPHY",     "G_WINDOW_SIMPLE",  "GG_WINDOW_TROPHY_GET",
    "GG_WINDOW_SUNIME",  "GG_WINDOW_SHOP",       "GG_WINDOW_HEALTH", "GG_WINDOW_OFFERWALL",
};

// Fills (or, with null, empties) the slot of a type name of the list; false for any other name.
bool gcSetWindowCreator(std::string_view typeName, gcWindowCreator creator);
// A new window of the description's "_type", read from its first element and placed; none (and
// the reason logged) when the element has no "_name", the type is not in the list or its slot is
// empty.
QCWindow* gcCreateWindow(const pugi::xml_document& description);
// Makes the factory the manager's fallback creator.
void gcInstallWindowFactory(QCWindowManager& manager);
