#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <istream>
#include <ostream>
#include <string_view>

#include "engine/core/QCPropertyMap.h"
#include "engine/services/QCPlayer.h"
#include "game/app/gcHealth.h"

class QCPlayerManager;

// The game's player profile: the engine's profile with the player's statistics (named counters,
// some with a "_max" companion that keeps the best value), the hearts, and whether the player has
// bought something in the store ("inapp_bought").
class gcPlayer : public QCPlayer {
public:
    // The manager's current player as the game's profile; null without one.
    static gcPlayer* CurrentOf(const QCPlayerManager& players);

    gcPlayer();
    // The hearts are copied with this player as their owner.
    gcPlayer(const gcPlayer& other);
    ~gcPlayer() override;

    void LoadXml(pugi::xml_node element) override;
    void SaveXml(pugi::xml_node element) const override;
    bool ReadBinary(std::istream& stream) override;
    void WriteBinary(std::ostream& stream) const override;

    // Every counter at 0, "level_time_min" at 9999.
    void InitStatistics();
    // On the integer view; a key the statistics lack is reported and left alone. The counters
    // wrap at 32 bits.
    void AddStatistic(std::string_view key, int32_t amount);
    void SubtractStatistic(std::string_view key, int32_t amount);
    void ResetStatistic(std::string_view key);

    QCPropertyMap statistics;
    gcHealth hearts;
    bool inappBought = false;
    // Which creation of this run made the profile; 0 when it was read from players.xml.
    uint32_t generation = 0;

private:
    // Sets the counter and lifts its "_max" companion, when there is one, to the new value.
    void SetStatistic(std::string_view key, int64_t value, bool liftMaximum);
};
