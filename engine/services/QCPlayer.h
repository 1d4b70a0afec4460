#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/QCPropertyMap.h"

// One person's profile: name, volumes, tutorial and cursor choices, owned items and the saved
// progress of packs ("is_lock") and levels ("is_open", "stars", "score", "time"). It is kept in
// players.xml as one "player" element; the binary form holds everything but the progress.
class QCPlayer {
public:
    using Items = std::map<std::string, int32_t, std::less<>>;
    using Progress = std::map<std::string, QCPropertyMap, std::less<>>;

    QCPlayer();
    // Name, volumes, flags and all three maps.
    QCPlayer(const QCPlayer& other);
    QCPlayer& operator=(const QCPlayer&) = delete;
    virtual ~QCPlayer();

    // Reads into the profile as it is: nothing is cleared first. Absent volumes are 0 and absent
    // flags false; a later item of the same name replaces the count, a later level or pack of
    // the same name is ignored.
    virtual void LoadXml(pugi::xml_node element);
    virtual void SaveXml(pugi::xml_node element) const;
    // False, with the stream failed, when the stream ended early or a length or count in it
    // cannot be true. The fields read until then stay read.
    virtual bool ReadBinary(std::istream& stream);
    virtual void WriteBinary(std::ostream& stream) const;

    std::string GetNameUtf8() const;
    // 0 for an item the player does not own.
    int32_t GetItemCount(std::string_view item) const;
    void SetItemCount(std::string_view item, int32_t count);
    // Store a copy of the map under the name, over an existing entry.
    void SetPackProperties(std::string_view pack, const QCPropertyMap& map);
    void SetLevelProperties(std::string_view level, const QCPropertyMap& map);
    // Null when nothing is saved under the name.
    const QCPropertyMap* FindPackProperties(std::string_view pack) const;
    const QCPropertyMap* FindLevelProperties(std::string_view level) const;

    Items items;
    Progress packs;
    Progress levels;
    std::u16string name;
    float soundVolume = 50.0f;
    float musicVolume = 50.0f;
    bool passedTutorial = false;
    bool gameCursor = true;
};
