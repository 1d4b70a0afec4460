#pragma once
#include <cstdint>

#include "engine/graphics/QCBot.h"
#include "game/gameplay/gcGameEvents.h"

class G_ANIMATION;

// Starts the animation on one cell after another in a random order, one every interval, round
// after round: until the time spent passes the limit, or for ever with a limit of 0 or below.
// A list of the process is read again each round; a list of its own is a copy.
class gcBot_ElementsEffect_Random : public QCBot {
public:
    // The list must outlive the bot (the process's lists do; the bot's own copy does).
    gcBot_ElementsEffect_Random(float limit, float startDelay, float interval, const gcCells* cells,
                                const G_ANIMATION* animation);
    // The given cells, copied without the null ones.
    gcBot_ElementsEffect_Random(float limit, float startDelay, float interval, const gcCells& ownCells,
                                const G_ANIMATION* animation);

    int32_t Tick(float dt) override;
    // Every cell of the list stops; then the finish function.
    void Finish() override;
    // The order becomes the list shuffled with the C runtime's generator.
    void Shuffle();

    const G_ANIMATION* animation = nullptr;
    const gcCells* list = nullptr;
    uint8_t repeating = 0;
    float limit = 0.0f;
    float interval = 0.0f;
    float accumulator = 0.0f;
    float total = 0.0f;
    gcCells order;  // the cells still to play this round; the next one is at the back
    gcCells ownCells;
};
