#pragma once
#include <pugixml.hpp>

#include <string>
#include <string_view>

class QCPropertyMap;

// One of the gameplay's XML resources, named by a key of the gameplay settings and held while
// its reader works; the reference is given back when the holder goes.
class gcGameplayResource {
public:
    // No settings, a key missing from them, or a resource that is missing or does not parse, ends
    // the program with the fatal load error naming "gameplay." and the key.
    gcGameplayResource(const QCPropertyMap* gameplaySettings, std::string_view key);
    ~gcGameplayResource();
    gcGameplayResource(const gcGameplayResource&) = delete;
    gcGameplayResource& operator=(const gcGameplayResource&) = delete;

    // The document's first element.
    pugi::xml_node Root() const { return document->document_element(); }

    std::string name;  // the resource name the key gave

private:
    pugi::xml_document* document = nullptr;
};
