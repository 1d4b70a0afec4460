#pragma once
#include <cstdint>
#include <deque>

#include "engine/core/Callback.h"
#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "game/gameplay/GEElement.h"

class QC_BASE;
class gcLevelSettings;

// One cell of the board. The process creates, owns and deletes the cells; a cell opens through
// a timer bot in its queue of pending bots, which the process advances every frame. Its
// pictures hang under its transform, which stands at the cell's centre.
class gcElement {
public:
    // Told when the cell has opened: the cell, and whether the move's tool matched the cell's
    // type.
    using OpenCallback = Callback<void(gcElement* cell, bool correct)>;

    gcElement(GEElement::Type type, int32_t row, int32_t column);
    // Deletes the pending bots; the pictures give their textures back.
    ~gcElement();
    gcElement(const gcElement&) = delete;
    gcElement& operator=(const gcElement&) = delete;

    // Copies of the settings' selection pictures and of the effect animations "square" and
    // "cross" (when the settings have them), each with a reference of its own on its texture.
    void AcquireLooks(const gcLevelSettings& settings);
    // Gives back the textures of every picture and animation of the cell.
    void ReleaseLooks();
    // Plays a copy of the animation over the cell.
    void PlayEffect(const G_ANIMATION& animation);

    // Queues the opening after the delay (counted from the process update after this one).
    // False, changing nothing, when the cell is opened or already has an opening pending.
    bool ScheduleOpen(GEElement::Type tool, OpenCallback callback, float delay);
    // The timer's action: opened, the look of the cell's true state starts, then the callback.
    void Open();
    // Advances the pending bots (the front one runs); false when none is pending.
    bool UpdatePending();
    // Steps the filled, cross and effect animations.
    void UpdateLooks();
    // The selection picture of a move's tool; nothing for other tools.
    void DrawSelection(GEElement::Type tool);

    bool IsFilled() const { return type == GEElement::kSquare; }
    float CentreX() const { return transform.position.x; }
    float CentreY() const { return transform.position.y; }

    int32_t column = 0;
    int32_t row = 0;
    GEElement::Type type = GEElement::kSquare;
    QS_TRANSFORM3 transform;  // the cell's centre on the logical screen
    OpenCallback openCallback;
    std::deque<QC_BASE*> pendingBots;
    uint8_t blocked = 0;  // cannot start or end a selection
    uint8_t bonus = 0;
    uint8_t opened = 0;
    uint8_t openedCorrectly = 0;  // kept when undo closes the cell
    float left = 0.0f;
    float top = 0.0f;
    int32_t width = 0;
    int32_t height = 0;
    G_SPRITE selectionYes;  // the "square" tool's
    G_SPRITE selectionNo;   // the "cross" tool's
    G_ANIMATION filledAnimation;
    G_ANIMATION crossAnimation;
    G_ANIMATION effectAnimation;

private:
    int32_t OnOpenTimer();
    // A copy of a picture of the settings, hung under the cell.
    template <typename Picture>
    void Hang(Picture& look, const Picture& source);
};
