#pragma once
#include <pugixml.hpp>

#include <string_view>

class QCWindow;

// The window-type registry: window classes register a creator under their type name, and window
// descriptions name the type in their "_type" attribute.
namespace QOR {
using WindowCreator = QCWindow* (*)();

// Inserts or replaces the creator of a name; returns the creator, so that a static initialiser
// can keep it.
WindowCreator RegisterWindowType(std::string_view typeName, WindowCreator creator);
// A new window of a registered type; null for a type nobody registered.
QCWindow* CreateWindowByType(std::string_view typeName);
// A window of the description's "_type", loaded from the description's first element and
// placed; null when the type is not registered.
QCWindow* CreateWindowFromXml(const pugi::xml_document& description);
}  // namespace QOR
