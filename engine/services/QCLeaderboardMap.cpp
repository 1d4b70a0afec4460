/*
 * Copies name and id pairs from an XML resource into a map, then releases the document, so lookups
 * depend on the map alone.
 */
#include "engine/services/QCLeaderboardMap.h"

#include <pugixml.hpp>

#include "engine/platform/QORFatalLoadError.h"
#include "engine/resources/QCResourceManager.h"

void QCLeaderboardMap::Load(std::string_view resourceName) {
    pugi::xml_document* document = QOR::GetXml(resourceName);
    if (!document) QOR::FatalLoadError(resourceName);
    for (pugi::xml_node entry : document->document_element().children()) {
        const pugi::xml_attribute name = entry.attribute("name");
        const pugi::xml_attribute id = entry.attribute("leaderboard_id");
        // Only the presence of both attributes is tested; an empty value is stored too.
        if (name && id) ids.emplace(name.value(), id.value());
    }
    QOR::ReleaseData(document);
}

const std::string& QCLeaderboardMap::GetId(std::string_view name) const {
    // Static, because the returned reference must outlive the call.
    static const std::string kNone;
    auto found = ids.find(name);
    return found == ids.end() ? kNone : found->second;
}
