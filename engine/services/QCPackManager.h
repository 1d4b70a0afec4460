#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/services/QCPack.h"

class QCPlayer;
class QCStringTable;

// Finds the packs under the Resources folder and keeps them in two groups: 0 the folders whose
// name begins with "pack", 1 those beginning with "tutorial". Moves a player's saved progress into
// the packs and back, and knows the current pack.
class QCPackManager {
public:
    static constexpr int32_t kOrdinaryGroup = 0;
    static constexpr int32_t kTutorialGroup = 1;

    QCPackManager();
    QCPackManager(const QCPackManager&) = delete;
    QCPackManager& operator=(const QCPackManager&) = delete;

    // Loads every pack folder in listing order; false (and nothing done) when already loaded.
    bool LoadPacks(const QCStringTable* strings, const std::string& packFile);
    // Unmounts and destroys every pack; false when nothing is loaded. The current pack is cleared.
    bool UnloadAll();

    // Each pack's properties return to its pack file's, then the player's "is_lock" of the pack
    // and "is_open", "stars", "score" and "time" of its levels are applied. Nothing for no player.
    void ApplyPlayerProgress(const QCPlayer* player);
    // Stores "is_lock" of every pack and "is_open", "stars", "score", "time" of every level in the
    // player. Nothing for no player.
    void SavePlayerProgress(QCPlayer* player) const;

    // The pack named before the first full stop (ordinary packs first) becomes current, and its
    // level of the whole name its current level. An unknown pack changes nothing.
    void SelectLevel(std::string_view levelName);
    // The pack after the current one in its group; the default pack when there is none.
    QCPack* GetNextPack();
    bool HasNextPack() const;

    // An empty group for any number but 0 and 1.
    std::deque<QCPack>& GetGroup(int32_t group);
    const std::deque<QCPack>& GetGroup(int32_t group) const;
    QCPack* FindPack(std::string_view name, int32_t group);
    const QCPack* FindPackConst(std::string_view name, int32_t group) const;

    // Over the ordinary packs only.
    int32_t GetTotalStars() const;
    int32_t CountThreeStarLevels() const;

    bool loaded = false;
    QCPack* currentPack = nullptr;
    std::map<int32_t, std::deque<QCPack>> groups;

private:
    // Where in the group a pack of the current pack's name stands; the group's size when none.
    size_t FindCurrent(const std::deque<QCPack>& group) const;

    std::deque<QCPack> noPacks_;
};
