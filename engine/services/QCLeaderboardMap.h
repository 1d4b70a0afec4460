#pragma once
#include <map>
#include <string>
#include <string_view>

// The game's leaderboard names ("Score", "Stars") and the ids the platform's game service knows
// them by.
class QCLeaderboardMap {
public:
    // Reads every child element of the resource's first element that has both "name" and
    // "leaderboard_id"; of two entries with one name the first stays. A missing or broken
    // resource is a fatal load error.
    void Load(std::string_view resourceName);
    // "" for a name that is not listed.
    const std::string& GetId(std::string_view name) const;

    std::map<std::string, std::string, std::less<>> ids;
};
