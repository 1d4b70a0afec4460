#pragma once
#include <pugixml.hpp>

#include <string>

// The form of the files the game writes for the user (players.xml, game.xml): a UTF-8 byte-order
// mark, an XML declaration of version 1.0 and a line break, then each element on its own line,
// indented by one tab per level.
namespace QOR {
std::string FormatXmlDocument(const pugi::xml_document& document);
// Writes the document in that form through a temporary file beside the path; false, reported on
// standard error with the old file left as it was, when the save failed.
bool SaveXmlDocument(const pugi::xml_document& document, const std::string& path);
}  // namespace QOR
