/*
 * Holds the player profiles as owned pointers and moves them between memory and one XML file.
 * Loading builds a profile from each element, drops repeated names and selects the first one
 * added; saving lets the profiles write themselves under one root. Selection ends in a lookup by
 * name, and the current player is a bare pointer into the owned list, so removal has to keep the
 * two in step.
 */
#include "engine/services/QCPlayerManager.h"

#include <pugixml.hpp>

#include <algorithm>

#include "engine/core/QORLog.h"
#include "engine/core/QORString.h"
#include "engine/platform/QORFileSystem.h"
#include "engine/platform/QORSaveFile.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "engine/services/QCPlayer.h"
#include "engine/services/QIPlayerManagerDelegate.h"
#include "engine/services/QORXmlFile.h"

QCPlayerManager::QCPlayerManager() = default;

QCPlayerManager::~QCPlayerManager() = default;

QCPlayer* QCPlayerManager::AddPlayer(std::unique_ptr<QCPlayer> player) {
    players.push_back(std::move(player));
    return players.back().get();
}

QCPlayer* QCPlayerManager::FindPlayer(std::u16string_view name) const {
    for (const auto& player : players)
        if (player->name == name) return player.get();
    return nullptr;
}

bool QCPlayerManager::SelectPlayer(std::u16string_view name) {
    QCPlayer* player = FindPlayer(name);
    if (!player) return false;
    current = player;
    if (delegate) delegate->OnPlayerSelected(this, player);
    return true;
}

// The lookup goes by name, so a profile outside the list selects the listed one that shares its
// name.
bool QCPlayerManager::SelectPlayerByObject(const QCPlayer* player) {
    return player && SelectPlayer(player->name);
}

bool QCPlayerManager::RemovePlayer(std::u16string_view name) {
    auto found = std::find_if(players.begin(), players.end(), [&](const auto& player) { return player->name == name; });
    if (found == players.end()) return false;
    // The pointer does not own the profile, so it is compared and cleared before the erase
    // destroys the object. The delegate is not told.
    if (current == found->get()) current = nullptr;
    players.erase(found);
    return true;
}

std::vector<std::u16string> QCPlayerManager::GetPlayerNames() const {
    std::vector<std::u16string> names;
    names.reserve(players.size());
    for (const auto& player : players) names.push_back(player->name);
    return names;
}

bool QCPlayerManager::Load(const std::string& folder, const PlayerFactory& factory, std::u16string& currentName) {
    const std::string path = folder + kFileName;
    if (!QOR::PathExists(path)) return false;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    // pugixml also reports an error for a document without a root element, so an empty file is
    // moved aside too.
    if (!parsed) {
        const std::string aside = QOR::MoveFileAside(path);
        QOR::LogError(path, std::string("cannot be read (") + parsed.description() + "); the game starts without its players" +
                                (aside.empty() ? std::string() : ", and the file is kept as " + aside));
        return false;
    }
    const pugi::xml_node root = document.document_element();
    // Only handed back to the caller: the loop below selects the first added profile whatever this
    // name says.
    currentName = QOR::Utf8ToUtf16(root.attribute("current").value());
    bool first = true;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        std::unique_ptr<QCPlayer> player = factory();
        if (!player) continue;
        player->LoadXml(child);
        if (FindPlayer(player->name)) continue;
        QCPlayer* added = AddPlayer(std::move(player));
        // The delegate hears of this selection inside the loop, while the later profiles are not
        // yet listed. Skipped elements leave the flag set, so the next profile added is the one
        // selected.
        if (first) SelectPlayerByObject(added);
        first = false;
    }
    return true;
}

bool QCPlayerManager::Save(const std::string& folder) const {
    // An empty folder gives the relative path "players.xml", and there is no directory to create.
    if (!folder.empty() && QOR::CreateDirectories(folder) != 1) return false;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Players");
    root.append_attribute("current").set_value(current ? current->GetNameUtf8().c_str() : "");
    for (const auto& player : players) player->SaveXml(root.append_child("player"));
    return QOR::SaveXmlDocument(document, folder + kFileName);
}
