/*
 * Keeps a player's hearts as a count and a queue of refill start times. Losing a heart adds a
 * time, gaining one removes a time, and both then run Update, which compares the queue with the
 * clock and sets the countdown. The maximum is not stored but read from the owner's "life" item.
 * The state is saved as XML, with times cut to 32 bits, or as binary with full 64-bit times.
 */
#include "game/app/gcHealth.h"

#include <limits>

#include "engine/core/QORNumber.h"
#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"
#include "engine/platform/QORClock.h"
#include "engine/services/QORBinaryStream.h"
#include "engine/services/QCPlayer.h"

namespace {
// Bytes that one start time takes in the binary form, matching the I64 calls below.
constexpr size_t kStartTimeSize = 8;

// Times and periods may come from a file: sums stay at the ends of the range instead of wrapping.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both numbers have the same sign, so the sign of b tells which end
    // was passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// Wraps to a signed 32-bit number: 3000000000 is written as -1294967296.
std::string Low32(int64_t value) {
    return QOR::IntToString(static_cast<int32_t>(static_cast<uint32_t>(value)));
}
}  // namespace

int32_t gcHealth::MaxHearts() const {
    return owner ? owner->GetItemCount("life") : 0;
}

bool gcHealth::LoseHeart() {
    // A count below zero can only come from a damaged file; it is no heart to take.
    if (count <= 0) return false;
    --count;
    // Refills run one after another. With a period of 1800, a loss at 1000 queues 1000 and another
    // at 1200 queues 2800, the moment the first refill ends.
    startTimes.push_back(startTimes.empty() ? QOR::NowSeconds() : SaturatingAdd(startTimes.back(), refillPeriod));
    Update();
    return true;
}

bool gcHealth::AddHeart() {
    if (count >= MaxHearts()) return false;
    ++count;
    // Drops the newest time, so the refill already running keeps its progress: {1000, 2800}
    // becomes {1000}.
    if (!startTimes.empty()) startTimes.pop_back();
    Update();
    return true;
}

bool gcHealth::Update() {
    const int64_t now = QOR::NowSeconds();
    const int32_t most = MaxHearts();
    // Each heart that comes back runs the whole update again; a loop does the same without
    // recursing once per pending refill.
    while (true) {
        if (count >= most) {
            refilling = 0;
            countdown = 0.0;
            break;
        }
        if (startTimes.empty()) break;
        const int64_t due = SaturatingAdd(startTimes.front(), refillPeriod);
        if (now >= due) {
            ++count;
            startTimes.pop_back();
            continue;
        }
        refilling = 1;
        // Subtracted as doubles, because a due time at the end of the range could overflow an
        // integer difference.
        countdown = static_cast<double>(due) - static_cast<double>(now);
        break;
    }
    return refilling != 0;
}

void gcHealth::LoadXml(pugi::xml_node health) {
    refilling = health.attribute("increment").as_bool() ? 1 : 0;
    count = QOR::ToInt(health.attribute("count").value());
    countdown = static_cast<double>(QOR::ToFloat(health.attribute("countdown").value()));
    double period = 0.0;
    QOR::ParseDouble(period, health.attribute("time_refill_heart").value());
    refillPeriod = QOR::FloatToInt64(period);
    // Any child element counts as a start time, whatever its tag; text and comments are skipped.
    for (pugi::xml_node lost : health.children()) {
        if (lost.type() != pugi::node_element) continue;
        startTimes.push_back(static_cast<int64_t>(QOR::ToInt(lost.attribute("value").value())));
    }
}

void gcHealth::SaveXml(pugi::xml_node health) const {
    health.append_attribute("increment").set_value(refilling ? "true" : "false");
    health.append_attribute("count").set_value(QOR::IntToString(count).c_str());
    health.append_attribute("countdown").set_value(QOR::DoubleToString(countdown).c_str());
    health.append_attribute("time_refill_heart").set_value(Low32(refillPeriod).c_str());
    for (int64_t start : startTimes) health.append_child("lost_name").append_attribute("value").set_value(Low32(start).c_str());
}

// Fields are read in the order WriteBinary writes them, so a change to one needs the same change
// to the other.
void gcHealth::ReadBinary(QCBinaryReader& reader) {
    reader.U8(refilling);
    reader.I32(count);
    reader.F64(countdown);
    reader.I64(refillPeriod);
    uint32_t pending = 0;
    if (!reader.Count(pending, kStartTimeSize)) return;
    for (uint32_t i = 0; i < pending; ++i) {
        int64_t start = 0;
        // Data that ends early keeps the times read so far.
        if (!reader.I64(start)) return;
        startTimes.push_back(start);
    }
}

void gcHealth::WriteBinary(QCBinaryWriter& writer) const {
    writer.U8(refilling);
    writer.I32(count);
    writer.F64(countdown);
    writer.I64(refillPeriod);
    writer.U32(static_cast<uint32_t>(startTimes.size()));
    for (int64_t start : startTimes) writer.I64(start);
}
