#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QCPlayer;
class QIPlayerManagerDelegate;

// Owns the player profiles in the order they were added, knows the current one, tells the
// delegate when one is selected, and keeps them all in players.xml in the save folder. Names are
// compared exactly; of two profiles with one name the first in the list is the one found.
class QCPlayerManager {
public:
    using PlayerFactory = std::function<std::unique_ptr<QCPlayer>()>;
    static constexpr const char* kFileName = "players.xml";

    QCPlayerManager();
    QCPlayerManager(const QCPlayerManager&) = delete;
    QCPlayerManager& operator=(const QCPlayerManager&) = delete;
    // Deletes every profile.
    ~QCPlayerManager();

    // Appends the profile; returns it.
    QCPlayer* AddPlayer(std::unique_ptr<QCPlayer> player);
    // False, and nothing changed, for a name nobody has.
    bool SelectPlayer(std::u16string_view name);
    bool SelectPlayerByObject(const QCPlayer* player);
    QCPlayer* FindPlayer(std::u16string_view name) const;
    // Deletes the first profile of that name; the current player is cleared when it was that one.
    bool RemovePlayer(std::u16string_view name);
    std::vector<std::u16string> GetPlayerNames() const;

    // Reads folder + "players.xml": every child of the root becomes a profile made by the factory
    // and read by its LoadXml; one whose name is already listed is dropped, and the first profile
    // added becomes current. The root's "current" goes to currentName. False when the file is
    // missing or cannot be read; a file that cannot be read is moved aside (see QOR::MoveFileAside)
    // and reported, so that a later save does not overwrite it.
    bool Load(const std::string& folder, const PlayerFactory& factory, std::u16string& currentName);
    // Writes folder + "players.xml" (the folder ends with a separator and is created when
    // missing) through a temporary file; false, reported, and the old file kept, on failure.
    bool Save(const std::string& folder) const;

    QCPlayer* current = nullptr;
    std::vector<std::unique_ptr<QCPlayer>> players;
    QIPlayerManagerDelegate* delegate = nullptr;
};
