#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/gListener.h"
#include "engine/services/QIPlayerManagerDelegate.h"
#include "game/app/gcPlayer.h"

class QCCursor;
class QCProperty;
class gcApplication;
class gcCore;
class gcGameplay;
class gcTrophyRules;

// The players of the save folder: players.xml read, new players made as copies of the template,
// the current player's options applied to the cursor, the sounds and the display, its statistics
// and hearts, and the save of the progress with players.xml and game.xml. It hears the player
// manager and the options' listener events.
class gcPlayers : public QIPlayerManagerDelegate, public gListener {
public:
    // The cursor is the one the game draws; trophies are derived anew for each player selected.
    gcPlayers(gcApplication& application, gcCore& core, const gcGameplay& gameplay, QCCursor& cursor,
              gcTrophyRules& trophies);
    gcPlayers(const gcPlayers&) = delete;
    gcPlayers& operator=(const gcPlayers&) = delete;

    void LoadTemplate(pugi::xml_node element);
    // Players.xml from the save folder; false when it was missing or could not be read.
    bool LoadPlayers(const std::string& folder);
    void OnPlayersLoaded(QCPlayerManager* manager) override;
    void OnPlayerSelected(QCPlayerManager* manager, QCPlayer* player) override;
    // Whether players.xml was read (or found missing) in this run: only then may it be written.
    bool PlayersLoaded() const { return playersLoaded != 0; }
    // A copy of the player template with the name, or null when the name is taken.
    gcPlayer* CreatePlayer(std::u16string_view name);
    // The current player as the game's profile; null without one.
    gcPlayer* CurrentPlayer() const;
    const gcPlayer& Template() const { return playerTemplate; }
    void SetSystemCursorVisible(bool visible);

    // The current player's statistics; nothing (0) without a player.
    void AddStatistic(std::string_view key, int32_t amount);
    void ResetStatistic(std::string_view key);
    int32_t GetStatistic(std::string_view key) const;
    float GetStatisticFloat(std::string_view key) const;
    void SetStatisticFloat(std::string_view key, float value);

    // Hearts the current player has now; 0 without a player.
    int32_t HeartCount() const;
    // A heart of the current player when the edition's levels cost hearts, outside the tutorial.
    void SpendHeart();
    // Once per frame: the current player's refill counts down by the frame's time.
    void UpdateHearts();
    // Every heart of the current player back at once, no refill pending; after more hearts were
    // bought, the trophy for them is tested (and awarded).
    void GiveBoughtHearts(bool moreHearts);

    // The pack progress into the current player, then players.xml and game.xml into the save
    // folder.
    void SaveProgress();

private:
    void ApplyCursorChoice();
    // On the desktop: the game draws its cursor (the system's hidden), or the system's shows.
    void UseGameCursor(bool gameCursor);
    // The player's (or the template's) music and sound volumes to their groups.
    void ApplyVolumes(const QCPlayer& options);
    void ApplySoundsVolume();
    void ApplyMusicVolume();
    void ApplyDisplayMode();
    // Every change of the current player's statistics goes out as the property-changed event.
    void OnStatisticChanged(const std::string& key, QCProperty* property);
    bool IsDesktop() const;

    gcApplication& application;
    gcCore& core;
    const gcGameplay& gameplay;
    QCCursor& cursor;  // its drawn flag is the use-game-cursor choice
    gcTrophyRules& trophies;
    gcPlayer playerTemplate;
    uint8_t playersLoaded = 0;
    uint32_t playersCreated = 0;  // the generation of the next created player, less one
};
