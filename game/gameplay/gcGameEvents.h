#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/gListener.h"
#include "game/gameplay/GEElement.h"

class G_TROPHY;
class QCEventDispatcher;
class gcElement;

// The listener events of the game: every id the program posts, with the payload its listeners
// take. Payload events are delivered at once; payload-free ones at once or queued to the end of
// the game's update, as each poster says.
struct GEEvent {
    enum Id : int32_t {
        kTrophyAchieved = -1,      // trophy
        kSoundVolumeChanged = 0,
        kMusicVolumeChanged = 1,
        kFullscreenToggled = 2,
        kCursorToggled = 3,
        kLevelLoaded = 4,
        kLevelEnded = 5,
        kFinishWindowShown = 6,
        kPaused = 7,               // queued
        kResumed = 8,              // queued
        kCursorEnteredGrid = 9,
        kCursorLeftGrid = 10,
        kBought = gListener::kString,  // text: the item
        kSelectionStarting = 12,   // cell, tool
        kSelectionStarted = 13,    // cell, tool
        kSelectionChanging = 14,   // cell, tool: the new last cell
        kSelectionChanged = 15,    // cell, tool
        kSelectionResetting = 16,
        kSelectionReset = 17,
        kCellOpenedRight = 18,     // cell
        kCellOpenedWrong = 19,     // cell
        kMoveEndedRight = 20,      // cells
        kMoveEndedWrong = 21,      // cells
        kMoveUndone = 22,          // cells
        kHintStarted = 23,
        kHintArrived = 24,         // queued
        kShopOpening = 25,
        kShopOpened = 26,          // queued
        kShopClosed = 27,          // queued
        kStatisticChanged = gListener::kPropertyChanged,  // name, property
    };

    enum Payload : int32_t { kNone, kTrophy, kText, kCellTool, kCell, kCells, kNameProperty };

    struct Info {
        int32_t id;
        Payload payload;
        bool queued;
    };

    static constexpr int32_t kFirst = kTrophyAchieved;
    static constexpr int32_t kLast = kStatisticChanged;

    // The entry of an id; an id outside the table reads as a payload-free event at once.
    static Info Find(int32_t id);
};

// The cells of a move, as the move and undo events carry them.
using gcCells = std::vector<gcElement*>;

// Typed deliveries at once to the callbacks registered for the id with the matching payload
// (Closure<gcElement*>, Closure<const gcCells*>, Closure<gcElement*, GEElement::Type>). An id
// whose table entry has another payload is refused with an error.
// The trophy goes to the Closure<G_TROPHY*> callbacks of kTrophyAchieved.
void gcDispatchTrophy(QCEventDispatcher& dispatcher, G_TROPHY* trophy);
void gcDispatchCell(QCEventDispatcher& dispatcher, int32_t id, gcElement* cell);
void gcDispatchCells(QCEventDispatcher& dispatcher, int32_t id, const gcCells* cells);
void gcDispatchCellTool(QCEventDispatcher& dispatcher, int32_t id, gcElement* cell, GEElement::Type tool);
