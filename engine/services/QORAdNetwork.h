#pragma once
#include <cstdint>
#include <string_view>

// The ids of the ad networks, shared by the ad manager and its wrappers.
struct QORAdNetwork {
    static constexpr int32_t kIAd = 0;
    static constexpr int32_t kIAdFullscreen = 1;
    static constexpr int32_t kAdMob = 2;
    static constexpr int32_t kChartboost = 3;
    static constexpr int32_t kAdBuddiz = 4;
    static constexpr int32_t kAdColony = 5;
    static constexpr int32_t kGameHouse = 6;
    static constexpr int32_t kFlurry = 7;
    static constexpr int32_t kMillennialMedia = 8;
    static constexpr int32_t kSponsorPay = 9;
    static constexpr int32_t kTapjoy = 10;
    static constexpr int32_t kUnityAds = 11;
    static constexpr int32_t kUnknown = 13;

    // "iad", "iad_fs", "admob", "chartboost", "adbuddiz", "adcolony", "gamehouse", "flurry",
    // "millennialmedia", "sponsorpay", "tapjoy", "unityads", compared exactly; kUnknown otherwise.
    static int32_t IdFromName(std::string_view name);
};
