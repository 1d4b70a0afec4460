#pragma once
#include <cstdint>

#include "engine/core/QORParse.h"
#include "engine/graphics/QCBot.h"
#include "game/gameplay/GEElement.h"

class gcSelectionTarget;

// A scripted straight drag: a selection begins at the start cell and grows by one cell every
// step interval until it reaches the end, blocked cells allowed. The run is made straight on the
// start's row or column as a drag would make it. The selection is left as it is.
class gcBot_ElementsSelection : public QCBot {
public:
    gcBot_ElementsSelection(float time, const QOR::IntPair& from, const QOR::IntPair& to, float startDelay,
                            gcSelectionTarget* process, GEElement::Type tool);

    void OnStart() override;
    int32_t Tick(float dt) override;
    // The selection reaches the end cell; then the finish function.
    void Finish() override;

    float interval = 0.0f;
    float accumulator = 0.0f;
    GEElement::Type tool = GEElement::kSquare;
    QOR::IntPair current;
    QOR::IntPair end;
    QOR::IntPair step;
    gcSelectionTarget* process = nullptr;

protected:
    void ReachEnd();
};
