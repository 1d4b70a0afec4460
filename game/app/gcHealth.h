#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <deque>

class QCBinaryReader;
class QCBinaryWriter;
class QCPlayer;

// The hearts a level costs. Each lost heart starts a refill that ends one refill period after the
// oldest refill still pending; a heart that comes back takes the newest pending refill with it.
// Times are whole seconds of the calendar clock (QOR::NowSeconds).
class gcHealth {
public:
    // False when no heart is left.
    bool LoseHeart();
    // False when the player already has the most hearts.
    bool AddHeart();
    // Gives back the hearts whose refill has ended and sets the countdown to the next one;
    // answers whether a refill is counting down.
    bool Update();
    // The owner's item count "life".
    int32_t MaxHearts() const;

    // The "health" element: the refilling flag, count, countdown and refill period as attributes,
    // one "lost_name" child per pending refill. Stored times keep their low 32 bits only.
    void LoadXml(pugi::xml_node health);
    void SaveXml(pugi::xml_node health) const;
    void ReadBinary(QCBinaryReader& reader);
    void WriteBinary(QCBinaryWriter& writer) const;

    uint8_t refilling = 0;
    int32_t count = 0;
    int64_t refillPeriod = 0;
    double countdown = 0.0;
    QCPlayer* owner = nullptr;
    std::deque<int64_t> startTimes;  // oldest first
};
