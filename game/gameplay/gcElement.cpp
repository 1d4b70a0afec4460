/*
 * Takes one board cell from closed to open. ScheduleOpen queues a timer, UpdatePending advances
 * it, and when it finishes Open marks the cell, starts its animation and calls back. The pictures
 * are the cell's own copies of those in the level settings, stepped separately by UpdateLooks.
 */
#include "game/gameplay/gcElement.h"

#include "engine/graphics/QCBot.h"
#include "engine/graphics/QORBotQueue.h"
#include "game/gameplay/gcLevelSettings.h"
#include "game/gameplay/gcStartAnimation.h"

gcElement::gcElement(GEElement::Type cellType, int32_t cellRow, int32_t cellColumn)
    : column(cellColumn), row(cellRow), type(cellType) {}

gcElement::~gcElement() { QOR::DeleteAllBots(pendingBots); }

template <typename Picture>
void gcElement::Hang(Picture& look, const Picture& source) {
    look = source;
    // The parent is set after the copy, so that the assignment cannot overwrite it. It points into
    // this cell, which therefore must stay at its address.
    look.transform->parent = &transform;
}

void gcElement::AcquireLooks(const gcLevelSettings& settings) {
    if (const G_ANIMATION* square = settings.FindAnimation("square")) Hang(filledAnimation, *square);
    if (const G_ANIMATION* cross = settings.FindAnimation("cross")) Hang(crossAnimation, *cross);
    Hang(selectionYes, settings.selectionYes);
    Hang(selectionNo, settings.selectionNo);
}

void gcElement::ReleaseLooks() {
    selectionYes.ReleaseTexture();
    selectionNo.ReleaseTexture();
    filledAnimation.ReleaseTexture();
    crossAnimation.ReleaseTexture();
    effectAnimation.ReleaseTexture();
}

void gcElement::PlayEffect(const G_ANIMATION& animation) {
    // The copy replaces an effect that is still playing.
    Hang(effectAnimation, animation);
    gcStartAnimation(effectAnimation);
}

bool gcElement::ScheduleOpen(GEElement::Type tool, OpenCallback callback, float delay) {
    if (opened != 0 || !pendingBots.empty()) return false;
    openCallback = callback;
    // Its first tick runs out a start delay of 0, the following ones count the frame time: even
    // a delay of 0 opens in a later update than the one that scheduled it.
    auto* timer = new QCBot_Tick(delay, 0.0f);
    timer->finishCallback = Callback<int32_t()>::Of<&gcElement::OnOpenTimer>(this);
    pendingBots.push_back(timer);
    // The tool itself is not stored, so the match is settled now and kept for the callback.
    openedCorrectly = tool == type ? 1 : 0;
    return true;
}

int32_t gcElement::OnOpenTimer() {
    Open();
    return 0;
}

void gcElement::Open() {
    opened = 1;
    // The look follows the cell's type, not the tool: a kCross move on a kSquare cell still starts
    // the filled animation, and the callback gets false.
    if (type == GEElement::kSquare) {
        gcStartAnimation(filledAnimation);
    } else if (type == GEElement::kCross) {
        gcStartAnimation(crossAnimation);
    }
    // Called last, so the receiver finds the cell already opened and its animation started.
    openCallback(this, openedCorrectly != 0);
}

bool gcElement::UpdatePending() { return QOR::UpdateBotQueue(pendingBots); }

void gcElement::UpdateLooks() {
    filledAnimation.Update();
    crossAnimation.Update();
    effectAnimation.Update();
}

void gcElement::DrawSelection(GEElement::Type tool) {
    if (tool == GEElement::kSquare) {
        selectionYes.Draw();
    } else if (tool == GEElement::kCross) {
        selectionNo.Draw();
    }
}
