#include "game/gameplay/gcElement.h"

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/QC_BASE.h"
#include "engine/graphics/QORBotQueue.h"

namespace {
// The opening timer: its first tick starts it, the following ticks count the frame time, and
// the tick that reaches the delay opens the cell. So even a delay of 0 opens in a later update
// than the one that scheduled it.
class OpenTimer : public QC_BASE {
public:
    OpenTimer(gcElement* cell, float delay) : cell(cell), time(delay) {}

    int32_t HandleMessage(int32_t id, float, float, float, intptr_t) override {
        if (id == kFinishNow) {
            elapsed = time;
            return 0;
        }
        if (id != kTick) return 0;
        if (!running) {
            running = true;
            return 0;
        }
        elapsed += QOR::gHooks.frameTime.load();
        if (time > elapsed) return 0;
        cell->Open();
        return kFinished;
    }

private:
    gcElement* cell;
    float time;
    float elapsed = 0.0f;
    bool running = false;
};
}  // namespace

gcElement::gcElement(GEElement::Type cellType, int32_t cellRow, int32_t cellColumn)
    : column(cellColumn), row(cellRow), type(cellType) {}

gcElement::~gcElement() { QOR::DeleteAllBots(pendingBots); }

bool gcElement::ScheduleOpen(GEElement::Type tool, intptr_t object, OpenCallback callback, float delay) {
    if (opened != 0 || !pendingBots.empty()) return false;
    openObject = object;
    openCallback = callback;
    pendingBots.push_back(new OpenTimer(this, delay));
    openedCorrectly = tool == type ? 1 : 0;
    return true;
}

void gcElement::Open() {
    opened = 1;
    if (openCallback != nullptr) openCallback(openObject, this, openedCorrectly != 0);
}

bool gcElement::UpdatePending() { return QOR::UpdateBotQueue(pendingBots); }
