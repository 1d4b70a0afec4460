/*
 * Fills a name-to-id map from an XML resource and answers lookups by reference, with a shared
 * empty string for a miss.
 */
#include "engine/services/QCLeaderboardMap.h"

#include <pugixml.hpp>

#include "engine/resources/QCXmlHandle.h"

void QCLeaderboardMap::Load(std::string_view resourceName) {
    const QCXmlHandle document = QCXmlHandle::Required(resourceName);
    for (pugi::xml_node entry : document.Root().children()) {
        const pugi::xml_attribute name = entry.attribute("name");
        const pugi::xml_attribute id = entry.attribute("leaderboard_id");
        if (name && id) ids.emplace(name.value(), id.value());
    }
}

const std::string& QCLeaderboardMap::GetId(std::string_view name) const {
    // Static because the result is a reference, which has to stay valid after the call.
    static const std::string kNone;
    auto found = ids.find(name);
    return found == ids.end() ? kNone : found->second;
}
