#pragma once

class gcTutorialManager;

// What the tutorial manager asks of a step window (the screens' step window implements it): its
// back pointer, whether it waits behind the windows queued before it, and a restart in place.
class gcTutorialStep {
public:
    virtual ~gcTutorialStep() = default;
    virtual void SetManager(gcTutorialManager* manager) = 0;
    virtual bool IsInStack() const = 0;
    // Its end messages, then its start messages again, and every demanded cell is demanded again.
    virtual void Restart() = 0;
};
