#pragma once
#include <cstdint>
#include <string_view>

// What the gameplay asks of the game above it: the game controller's flows, the current player's
// statistics and hearts, the trophy list and the tutorial. The game implements it and installs it
// with gcGameplay::SetHost; without a host these calls do nothing.
class gcGameplayHost {
public:
    virtual ~gcGameplayHost() = default;

    // The game controller.
    virtual void SpendHeart() = 0;
    virtual void ShowLevels(bool immediately) = 0;
    virtual void CheckLevelTrophies() = 0;
    virtual void AwardTrophy(std::string_view name) = 0;
    // The progress into the player, the players and the game's settings onto disk.
    virtual void SaveProgress() = 0;

    // The current player's statistics; nothing (0) without a player.
    virtual void AddStatistic(std::string_view key, int32_t amount) = 0;
    virtual void ResetStatistic(std::string_view key) = 0;
    virtual int32_t GetStatistic(std::string_view key) = 0;
    virtual float GetStatisticFloat(std::string_view key) = 0;
    virtual void SetStatisticFloat(std::string_view key, float value) = 0;
    // Hearts the current player has now; 0 without a player.
    virtual int32_t HeartCount() = 0;

    // Tests the trophy with the value; true when that made it achieved.
    virtual bool TestTrophy(std::string_view name, int32_t value) = 0;

    // The tutorial of the level in play: its first step again, the step after the current one,
    // and leaving it (its step window closes at once and the tutorial is forgotten).
    virtual void RestartTutorial() = 0;
    virtual void NextTutorialStep() = 0;
    virtual void LeaveTutorial() = 0;
};
