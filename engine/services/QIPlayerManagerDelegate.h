#pragma once

class QCPlayer;
class QCPlayerManager;

// What the game does when the player manager's state changes.
class QIPlayerManagerDelegate {
public:
    virtual ~QIPlayerManagerDelegate() = default;
    // The manager calls this when a player became current.
    virtual void OnPlayerSelected(QCPlayerManager* manager, QCPlayer* player) = 0;
    // The game's own loading code calls this once players.xml was read (or could not be).
    virtual void OnPlayersLoaded(QCPlayerManager* manager) = 0;
};
