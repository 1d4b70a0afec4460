#pragma once
#include <pugixml.hpp>

#include <string>
#include <string_view>

#include "engine/resources/QCXmlHandle.h"

class QCPropertyMap;

// One of the gameplay's XML resources, named by a key of the gameplay settings and held while
// its reader works; the reference is given back when the holder goes.
class gcGameplayResource {
public:
    // No settings, a key missing from them, or a resource that is missing or does not parse, ends
    // the program with the fatal load error naming "gameplay." and the key.
    gcGameplayResource(const QCPropertyMap* gameplaySettings, std::string_view key);

    // The document's first element.
    pugi::xml_node Root() const { return document.Root(); }
    // The whole document, for readers that start at its first child.
    const pugi::xml_document& Document() const { return *document; }

    std::string name;  // the resource name the key gave

private:
    QCXmlHandle document;
};
