#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/QS_VECTOR2.h"
#include "engine/core/gListener.h"
#include "engine/graphics/G_ANIMATION.h"
#include "game/gameplay/gcGameEvents.h"

class QCEventDispatcher;
class QC_BASE;
class gcElement;

// One mark per wrong cell in a grid of slots, the slots beyond the player's allowance locked.
// Marks of errors made together appear "ping" seconds apart; undoing a move takes its marks back.
class gcErrorPanel : public gListener {
public:
    static constexpr int32_t kMaxGrid = 64;
    static constexpr int32_t kMaxInterval = 4096;

    explicit gcErrorPanel(QCEventDispatcher& dispatcher);
    ~gcErrorPanel();
    gcErrorPanel(const gcErrorPanel&) = delete;
    gcErrorPanel& operator=(const gcErrorPanel&) = delete;

    // "pos", "grid", "interval", "ping", "sprite" and "sprite_lock", and an optional
    // "background"; false, reported against the resource, when one is missing or out of range.
    bool Load(pugi::xml_node element, std::string_view resourceName);
    // The mark size follows the mark's frame.
    void AcquireResources();
    void ReleaseResources();
    // The marks animate; the front waiting mark counts down.
    void Update();
    void Draw();
    // Deletes every mark, shown or waiting.
    void ClearMarks();
    // Where slot n's mark stands: rows of "grid" columns from "pos".
    QS_VECTOR2 Slot(int32_t n) const;

    QS_VECTOR2 position;
    int32_t allowance = 0;
    int32_t count = 0;   // marks shown or waiting
    int32_t beyond = 0;  // errors past the allowance, which got no mark
    float ping = 0.0f;
    int32_t columns = 1;
    int32_t rows = 1;
    int32_t intervalX = 0;
    int32_t intervalY = 0;
    int32_t markWidth = 0;
    int32_t markHeight = 0;
    G_ANIMATION mark;
    G_ANIMATION background;
    G_ANIMATION lock;
    std::vector<std::unique_ptr<G_ANIMATION>> shownMarks;
    std::deque<QC_BASE*> waitingMarks;
    uint8_t visible = 1;

private:
    void OnWrongCell(gcElement* cell);
    void OnUndo(const gcCells* cells);
    // A mark's ping is over: the mark shows in the next slot.
    void ShowMark();
};
