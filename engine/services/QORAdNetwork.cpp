/*
 * Turns a network name into its id by its place in a table: "admob" at index 2 gives kAdMob.
 */
#include "engine/services/QORAdNetwork.h"

#include <array>

int32_t QORAdNetwork::IdFromName(std::string_view name) {
    // Indexed by id.
    static constexpr std::array<std::string_view, 12> kNames = {
        "iad",      "iad_fs", "admob",           "chartboost", "adbuddiz", "adcolony",
        "gamehouse", "flurry", "millennialmedia", "sponsorpay", "tapjoy",   "unityads"};
    for (size_t id = 0; id < kNames.size(); ++id)
        if (kNames[id] == name) return static_cast<int32_t>(id);
    // The indexes end at 11, so 13 cannot be mistaken for a listed network.
    return kUnknown;
}
