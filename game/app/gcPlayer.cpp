/*
 * Keeps the game's part of a player profile and stores it beside the engine's part, as XML or as a
 * binary stream. Changes to the integer counters go through SetStatistic, which wraps the value to
 * 32 bits and can lift a "_max" companion. The hearts point back at their player, so both
 * constructors set that pointer.
 */
#include "game/app/gcPlayer.h"

#include <algorithm>
#include <string>

#include "engine/core/QORLog.h"
#include "engine/services/QCPlayerManager.h"
#include "engine/services/QORBinaryStream.h"

gcPlayer* gcPlayer::CurrentOf(const QCPlayerManager& players) { return dynamic_cast<gcPlayer*>(players.current); }

gcPlayer::gcPlayer() {
    InitStatistics();
    hearts.owner = this;
}

gcPlayer::gcPlayer(const gcPlayer& other)
    : QCPlayer(other), statistics(other.statistics), hearts(other.hearts),
      inappBought(other.inappBought),
      generation(other.generation) {
    // The copied hearts still name the other player as owner; without this line they would take
    // their maximum from it.
    hearts.owner = this;
}

gcPlayer::~gcPlayer() = default;

void gcPlayer::InitStatistics() {
    for (const char* key : {"money", "money_max", "hint_use", "without_hint_in_row", "without_hint_in_row_max",
                            "without_error_in_row", "without_error_in_row_max", "fail_level_in_row",
                            "fail_level_in_row_max"})
        statistics.SetInt(key, 0);
    // A minimum starts high, so that a first real time can go below it.
    statistics.SetFloat("level_time_min", 9999.0f);
}

void gcPlayer::SetStatistic(std::string_view key, int64_t value, bool liftMaximum) {
    QCProperty* counter = statistics.Find(key);
    if (!counter) {
        QOR::LogWarning(GetNameUtf8(), "has no statistic \"" + std::string(key) + "\"; it is left alone");
        return;
    }
    // The callers add in 64 bits, so the sum itself cannot overflow: 2147483647 + 1 arrives as
    // 2147483648 and is stored as -2147483648.
    const int32_t wrapped = static_cast<int32_t>(value);
    counter->SetInt(wrapped);
    if (!liftMaximum) return;
    // With "money" going from 40 to 60 and "money_max" at 50, the maximum becomes 60; a new value
    // of 45 would leave it at 50.
    if (QCProperty* maximum = statistics.Find(std::string(key) + "_max"))
        maximum->SetInt(std::max(maximum->intValue, wrapped));
}

void gcPlayer::AddStatistic(std::string_view key, int32_t amount) {
    const QCProperty* counter = statistics.Find(key);
    SetStatistic(key, int64_t(counter ? counter->intValue : 0) + amount, true);
}

// The maximum is not touched, and the result may go below zero. A missing key counts as 0 here and
// is then reported by SetStatistic.
void gcPlayer::SubtractStatistic(std::string_view key, int32_t amount) {
    const QCProperty* counter = statistics.Find(key);
    SetStatistic(key, int64_t(counter ? counter->intValue : 0) - amount, false);
}

void gcPlayer::ResetStatistic(std::string_view key) {
    SetStatistic(key, 0, true);
}

void gcPlayer::LoadXml(pugi::xml_node element) {
    QCPlayer::LoadXml(element);
    inappBought = element.attribute("inapp_bought").as_bool();
    // Without the element the hearts keep the values they had.
    if (pugi::xml_node health = element.child("health")) hearts.LoadXml(health);
    statistics.LoadXml(element.child("statistic"));
}

void gcPlayer::SaveXml(pugi::xml_node element) const {
    QCPlayer::SaveXml(element);
    element.append_attribute("inapp_bought").set_value(inappBought ? "true" : "false");
    hearts.SaveXml(element.append_child("health"));
    statistics.SaveXml(element.append_child("statistic"));
}

// The order must match WriteBinary: the engine's profile, the bought flag, then the hearts. The
// statistics are not in this form.
bool gcPlayer::ReadBinary(std::istream& stream) {
    QCPlayer::ReadBinary(stream);
    QCBinaryReader reader(stream);
    uint8_t bought = 0;
    if (reader.U8(bought)) inappBought = bought != 0;
    hearts.ReadBinary(reader);
    return reader.Good();
}

void gcPlayer::WriteBinary(std::ostream& stream) const {
    QCPlayer::WriteBinary(stream);
    QCBinaryWriter writer(stream);
    writer.U8(inappBought ? 1 : 0);
    hearts.WriteBinary(writer);
}
