/*
 * Turns the child elements of a resource's "trophies" element into G_TROPHY objects that the list
 * owns, and looks them up by exact name. A reported value goes through TestTrophy to Find and then
 * to the trophy's own Test, and the dispatcher hears only of a test that came out true.
 */
#include "engine/services/QCTrophyList.h"

#include <string>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QORLog.h"
#include "engine/resources/QCXmlHandle.h"
#include "engine/services/G_TROPHY.h"

QCTrophyList::QCTrophyList() = default;

QCTrophyList::~QCTrophyList() = default;

bool QCTrophyList::Load(std::string_view resourceName) {
    const QCXmlHandle document(resourceName);
    if (!document) {
        QOR::LogError(resourceName, "the trophies are missing or cannot be read");
        return false;
    }
    const pugi::xml_node list = document->child("trophies");
    // A null node has no children, so the loop adds nothing and the result is false.
    if (!list) QOR::LogError(resourceName, "no \"trophies\" element");
    for (pugi::xml_node element = list.first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element) continue;
        auto trophy = std::make_unique<G_TROPHY>();
        trophy->LoadFromXml(element);
        trophies.push_back(std::move(trophy));
    }
    return bool(list);
}

G_TROPHY* QCTrophyList::Find(std::string_view name) const {
    for (const std::unique_ptr<G_TROPHY>& trophy : trophies)
        if (trophy->name == name) return trophy.get();
    return nullptr;
}

bool QCTrophyList::TestTrophy(std::string_view name, const QS_TROPHY_CONDITION& event) {
    G_TROPHY* trophy = Find(name);
    if (!trophy || !trophy->Test(event)) return false;
    if (dispatcher) dispatcher->DispatchWith<G_TROPHY*>(kAchievedEvent, trophy);
    return true;
}

void QCTrophyList::Destruct() {
    // Pointers handed out by Find dangle from here on.
    trophies.clear();
    trophies.shrink_to_fit();
}
