#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class QCPlayer;
struct QS_TROPHY_CONDITION;
class gcCore;
class gcPlayer;

// Which trophies the game tests and when: after a won level (each earned one paid and announced)
// and anew from the values of each player who becomes current (nothing paid or shown); what an
// award pays; and what a platform's leaderboards would be sent.
class gcTrophyRules {
public:
    explicit gcTrophyRules(gcCore& core);
    gcTrophyRules(const gcTrophyRules&) = delete;
    gcTrophyRules& operator=(const gcTrophyRules&) = delete;

    // What a platform's leaderboards would be sent: the best money under "Score", the stars of
    // the ordinary packs under "Stars".
    struct LeaderboardReport {
        std::string scoreId;
        uint32_t score = 0;
        std::string starsId;
        int32_t stars = 0;
    };

    // The trophies a won level may have earned, each paid and announced; then the leaderboards.
    void CheckLevelTrophies();
    // Pays the trophy's bonus and hands it to "Trophy_Get"; does not save.
    void AwardTrophy(std::string_view name);
    // Tests the trophy with the value; true when that made it achieved.
    bool TestTrophy(std::string_view name, int32_t value);
    // After more hearts were bought: the trophy for the most hearts, awarded when that earns it.
    void CheckBoughtHeartsTrophy(int32_t mostHearts);
    // The trophies earned by the player's values, nothing paid or shown; nothing when the
    // player is the one of the previous call.
    void RederiveTrophies(QCPlayer* player);
    // What the last check or award reported.
    const LeaderboardReport& LastReport() const { return leaderboardReport; }

private:
    // True when every trophy but the all-trophies one is achieved (also for none).
    bool AllOtherTrophiesAchieved() const;
    // With a current player, the report made anew; every check and award makes it.
    void ReportLeaderboards();
    gcPlayer* CurrentPlayer() const;
    // Tests the trophy and, when that earns it, awards it.
    bool TestAndAward(std::string_view name, const QS_TROPHY_CONDITION& event);

    gcCore& core;
    // The player the trophies were last derived for.
    struct DerivedPlayer {
        std::u16string name;
        uint32_t generation = 0;
        uint8_t known = 0;
    } derived;
    LeaderboardReport leaderboardReport;
};
