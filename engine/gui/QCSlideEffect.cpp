/*
 * Turns mouse messages into page moves by shifting a transform that belongs to the owner. A press
 * starts a drag, moves shift the target, and the release picks a page and hands the rest of the
 * way to a bot ticked by kTick. When the bot finishes, OnArrived updates currentPage and tells the
 * delegate. The page positions must be rebuilt whenever the page count, offset, turn type or
 * target place changes.
 */
#include "engine/gui/QCSlideEffect.h"

#include <cmath>

#include "engine/platform/QS_FRAME_TIMER.h"
#include "engine/graphics/QC_BOT.h"
#include "engine/platform/QCInput.h"

namespace {
double NowSeconds() {
    // Without a timer the time stands still at 0, so each drag then counts as a flick.
    return QOR::gFrameTimer ? static_cast<double>(QOR::gFrameTimer->nowMs) / 1000.0 : 0.0;
}
int32_t MouseX() { return QOR::gMouse ? QOR::gMouse[0] : 0; }
int32_t MouseY() { return QOR::gMouse ? QOR::gMouse[1] : 0; }
}  // namespace

QCSlideEffect::QCSlideEffect(QCSlideEffectDelegate* owner, QS_TRANSFORM3* moved) : delegate(owner), target(moved) {
    // Every page move is given the address of this record, and the record points back at this
    // object, so the object must stay where it is in memory.
    arrivedRecord.userData = reinterpret_cast<intptr_t>(this);
    arrivedRecord.function = OnArrived;
    ComputeTurnThresholds();
    BuildPagePositions();
}

int32_t QCSlideEffect::HandleMessage(int32_t id, float, float, float, intptr_t) {
    switch (id) {
        case kTick: bots.Update(); return 0;
        case kMouseDown: BeginDrag(); return 0;
        case kMouseUp:
            if (!dragging) return 0;
            // Cleared first, so the drag is over whatever EndDrag decides. A release without a
            // drag is left to the items.
            dragging = false;
            return EndDrag() ? kTaken : 0;
        case kMouseMove: Drag(); return 0;
        default: return 0;
    }
}

void QCSlideEffect::SetTarget(QS_TRANSFORM3* moved) {
    target = moved;
    BuildPagePositions();
}

void QCSlideEffect::BeginDrag() {
    // A grid without pages has no place to slide to.
    if (!enabled || turnType == kMomental || pagePositions.empty() || !target) return;
    const int32_t mx = MouseX();
    const int32_t my = MouseY();
    if (!(slideRect.x0 < mx && mx < slideRect.x1 && slideRect.y0 < my && my < slideRect.y1)) return;
    dragging = true;
    lastMouseX = mx;
    lastMouseY = my;
    dragStartTime = NowSeconds();
    // A running move is dropped so that it does not pull the target against the drag. currentPage
    // is still the page last reached, and EndDrag measures from there.
    bots.DeleteAll();
    if (delegate) delegate->OnSlideStarted();
}

void QCSlideEffect::Drag() {
    if (!dragging || !target) return;
    const int32_t mx = MouseX();
    const int32_t my = MouseY();
    if (turnType == kHorizontal)
        target->position.x += static_cast<float>(mx - lastMouseX);
    else
        target->position.y += static_cast<float>(my - lastMouseY);
    lastMouseX = mx;
    lastMouseY = my;
}

void QCSlideEffect::ComputeTurnThresholds() {
    // For a horizontal grid with the default rectangle from 412 to 612, q is 200 / 4 = 50, so the
    // thresholds lie at 462 and 562.
    const float q = std::fabs(slideRect.x0 - slideRect.x1) / 4;
    if (turnType == kHorizontal) {
        thresholds = {slideRect.x0 + q, slideRect.y0, slideRect.x1 - q, slideRect.y1};
    } else if (turnType == kVertical) {
        thresholds = {slideRect.x0, slideRect.y0 + q, slideRect.x1, slideRect.y1 - q};
    } else {
        thresholds = {};
    }
}

// The target's present place becomes that of page 0, and later pages lie in the negative
// direction: from x 512 with an offset of 1024, the places are 512, -512 and -1536.
void QCSlideEffect::BuildPagePositions() {
    pagePositions.clear();
    if (!target) return;
    for (int32_t i = 0; i < pageCount; ++i) {
        QS_TRANSFORM3 place = *target;
        place.parent = nullptr;
        if (turnType == kVertical)
            place.position.y -= static_cast<float>(i) * turnOffset.y;
        else
            place.position.x -= static_cast<float>(i) * turnOffset.x;
        pagePositions.push_back(place);
    }
}

bool QCSlideEffect::EndDrag() {
    // A move started during the drag, by a GoToPage from outside, is left to finish.
    if (!bots.Empty()) return false;
    int32_t p = currentPage;
    // Also covers a null target, for which the position list is empty, before the target is read
    // below.
    if (p < 0 || p >= static_cast<int32_t>(pagePositions.size())) return false;
    const float dx = target->position.x - pagePositions[p].position.x;
    const float dy = target->position.y - pagePositions[p].position.y;
    if (turnType == kHorizontal && std::fabs(dx) >= kTurnDistance) {
        if (NowSeconds() - dragStartTime <= kFlickSeconds) {
            // Pages pulled to the left bring in the next one: a shift of -150 within 0.3 seconds
            // on page 1 leads to page 2. A slower drag goes by where the pointer ends, and between
            // the thresholds the page stays.
            p += dx < 0 ? 1 : -1;
        } else {
            const float mx = static_cast<float>(MouseX());
            if (mx < thresholds.x0)
                p += 1;
            else if (mx > thresholds.x1)
                p -= 1;
        }
    } else if (turnType == kVertical && std::fabs(dy) >= kTurnDistance) {
        // Vertical grids follow the same rules along y: a flick by its direction, else by where
        // the pointer ends against the top and bottom thresholds.
        if (NowSeconds() - dragStartTime <= kFlickSeconds) {
            p += dy < 0 ? 1 : -1;
        } else {
            const float my = static_cast<float>(MouseY());
            if (my < thresholds.y0)
                p += 1;
            else if (my > thresholds.y1)
                p -= 1;
        }
    }
    // A flick back from page 0 asks for -1, which is refused, so the pages slide home to page 0.
    if (!GoToPage(p)) GoToPage(currentPage);
    return std::fabs(turnType == kHorizontal ? dx : dy) >= kSwallowDistance;
}

bool QCSlideEffect::GoToPage(int32_t page) {
    if (page < 0 || page >= pageCount || page >= static_cast<int32_t>(pagePositions.size()) || !target) return false;
    targetPage = page;
    float distance = 0.0f;
    if (turnType == kHorizontal)
        distance = std::fabs(pagePositions[page].position.x - target->position.x);
    else if (turnType == kVertical)
        distance = std::fabs(pagePositions[page].position.y - target->position.y);
    // The duration follows from the distance still to go: 1024 at a speed of 1500 takes about 0.68
    // seconds. For kMomental the distance stays 0, so the move takes no time.
    QC_BOT_TRANSFORM* move = new QC_BOT_TRANSFORM(distance / speed, target, pagePositions[page], 0.0f);
    move->HandleMessage(kSetCompletion, 0, 0, 0, reinterpret_cast<intptr_t>(&arrivedRecord));
    bots.Add(move);
    return true;
}

int32_t QCSlideEffect::OnArrived(intptr_t data) {
    QCSlideEffect* slide = reinterpret_cast<QCSlideEffect*>(data);
    slide->currentPage = slide->targetPage;
    if (slide->delegate) slide->delegate->OnPageChanged(slide->currentPage);
    return 1;
}
