/*
 * Ties each event id to the kind of payload its listeners take and refuses a typed delivery that
 * does not match. The cell, cells and cell-with-tool functions ask Carries, which looks the id up
 * in a constant table, and deliver through the dispatcher only on a match. A mismatch is logged
 * and nothing is sent.
 */
#include "game/gameplay/gcGameEvents.h"

#include <array>
#include <string>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QORLog.h"

namespace {
// The index is the id minus kFirst: the trophy event, -1, is row 0 and kCellOpenedWrong, 19, is
// row 20. A new id needs its row at the same place as in the enum.
constexpr std::array<GEEvent::Info, GEEvent::kLast - GEEvent::kFirst + 1> kTable{{
    {GEEvent::kTrophyAchieved, GEEvent::kTrophy, false},
    {GEEvent::kSoundVolumeChanged, GEEvent::kNone, false},
    {GEEvent::kMusicVolumeChanged, GEEvent::kNone, false},
    {GEEvent::kFullscreenToggled, GEEvent::kNone, false},
    {GEEvent::kCursorToggled, GEEvent::kNone, false},
    {GEEvent::kLevelLoaded, GEEvent::kNone, false},
    {GEEvent::kLevelEnded, GEEvent::kNone, false},
    {GEEvent::kFinishWindowShown, GEEvent::kNone, false},
    {GEEvent::kPaused, GEEvent::kNone, true},
    {GEEvent::kResumed, GEEvent::kNone, true},
    {GEEvent::kCursorEnteredGrid, GEEvent::kNone, false},
    {GEEvent::kCursorLeftGrid, GEEvent::kNone, false},
    {GEEvent::kBought, GEEvent::kText, false},
    {GEEvent::kSelectionStarting, GEEvent::kCellTool, false},
    {GEEvent::kSelectionStarted, GEEvent::kCellTool, false},
    {GEEvent::kSelectionChanging, GEEvent::kCellTool, false},
    {GEEvent::kSelectionChanged, GEEvent::kCellTool, false},
    {GEEvent::kSelectionResetting, GEEvent::kNone, false},
    {GEEvent::kSelectionReset, GEEvent::kNone, false},
    {GEEvent::kCellOpenedRight, GEEvent::kCell, false},
    {GEEvent::kCellOpenedWrong, GEEvent::kCell, false},
    {GEEvent::kMoveEndedRight, GEEvent::kCells, false},
    {GEEvent::kMoveEndedWrong, GEEvent::kCells, false},
    {GEEvent::kMoveUndone, GEEvent::kCells, false},
    {GEEvent::kHintStarted, GEEvent::kNone, false},
    {GEEvent::kHintArrived, GEEvent::kNone, true},
    {GEEvent::kShopOpening, GEEvent::kNone, false},
    {GEEvent::kShopOpened, GEEvent::kNone, true},
    {GEEvent::kShopClosed, GEEvent::kNone, true},
    {GEEvent::kStatisticChanged, GEEvent::kNameProperty, false},
}};

// Checked while compiling. A row left out at the end would be filled with zeros, and its id of 0
// would fail here too.
constexpr bool InIdOrder() {
    for (size_t i = 0; i < kTable.size(); ++i)
        if (kTable[i].id != GEEvent::kFirst + static_cast<int32_t>(i)) return false;
    return true;
}
static_assert(InIdOrder(), "the table is indexed by id");

bool Carries(int32_t id, GEEvent::Payload payload) {
    // An id outside the table reads as carrying nothing, so it is refused here as well.
    if (GEEvent::Find(id).payload == payload) return true;
    QOR::LogError("events", "event " + std::to_string(id) + " does not carry this payload; not posted");
    return false;
}
}  // namespace

GEEvent::Info GEEvent::Find(int32_t id) {
    // The range test has to come before the cast, which would turn a negative index into a huge
    // one.
    if (id < kFirst || id > kLast) return {id, kNone, false};
    return kTable[static_cast<size_t>(id - kFirst)];
}

void gcDispatchTrophy(QCEventDispatcher& dispatcher, G_TROPHY* trophy) {
    // No check is needed, since the id is fixed and its row names the trophy payload.
    dispatcher.DispatchWith<G_TROPHY*>(GEEvent::kTrophyAchieved, trophy);
}

void gcDispatchCell(QCEventDispatcher& dispatcher, int32_t id, gcElement* cell) {
    // The template type is spelled out because it has to be the very type in the listener's
    // Closure; the same holds for the deliveries below.
    if (Carries(id, GEEvent::kCell)) dispatcher.DispatchWith<gcElement*>(id, cell);
}

void gcDispatchCells(QCEventDispatcher& dispatcher, int32_t id, const gcCells* cells) {
    if (Carries(id, GEEvent::kCells)) dispatcher.DispatchWith<const gcCells*>(id, cells);
}

void gcDispatchCellTool(QCEventDispatcher& dispatcher, int32_t id, gcElement* cell, GEElement::Type tool) {
    if (Carries(id, GEEvent::kCellTool)) dispatcher.DispatchWith<gcElement*, GEElement::Type>(id, cell, tool);
}
