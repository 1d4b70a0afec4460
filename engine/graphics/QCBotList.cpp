/*
 * Runs a set of owned bots by sending them messages: Update ticks them from the front, Draw goes
 * from the back, and SendMessage delivers any other message from the front. Handlers may change
 * the list while a pass runs, so the passes walk by index and test the size again instead of
 * holding iterators. Update notes in current and previous whom it is handling and counts breaks in
 * the order, and that count triggers the sort after the pass.
 */
#include "engine/graphics/QCBotList.h"

#include <algorithm>

QCBotList::~QCBotList() {
    DeleteAll();
}

void QCBotList::Add(QC_BASE* bot) {
    // A null is dropped because the passes dereference each entry. The bot goes to the back
    // whatever its priority.
    if (bot) bots.push_back(bot);
}

bool QCBotList::PassesFilter(uint8_t botGroup, uint8_t listGroup, int32_t mode) {
    switch (mode) {
        case kAtMost: return botGroup <= listGroup;
        case kEqual: return botGroup == listGroup;
        case kAtLeast: return botGroup >= listGroup;
        case kDifferent: return botGroup != listGroup;
        default: return true;
    }
}

bool QCBotList::ComparePriority(const QC_BASE* a, const QC_BASE* b) {
    return a->priority > b->priority;
}

void QCBotList::Update() {
    if (bots.empty() || locked) return;
    for (size_t i = 0; i < bots.size();) {
        QC_BASE* bot = bots[i];
        previous = current ? current : bot;
        current = bot;
        // Priorities 5, 3, 4 count one break, at the 4. After a finished bot current is null, so
        // the next one is compared with itself and counts nothing.
        if (current->priority > previous->priority) ++outOfOrder;
        if (!PassesFilter(bot->tickGroup, tickGroup, tickMode)) {
            ++i;
            continue;
        }
        const int32_t answer = bot->HandleMessage(QC_BASE::kTick, 0, 0, 0, 0);
        // The bot may have emptied or reordered its own list while it ran.
        const bool stillHere = i < bots.size() && bots[i] == bot;
        if (answer == QC_BASE::kFinished) {
            // A bot that its own handler took out or moved is not deleted, and i stays because
            // another bot may stand there now.
            if (stillHere) {
                bots.erase(bots.begin() + static_cast<std::ptrdiff_t>(i));
                delete bot;
            }
            current = nullptr;
            continue;
        }
        if (answer == QC_BASE::kTaken) {
            // This leaves before the sort; outOfOrder keeps its count for the next pass that
            // reaches the end.
            current = nullptr;
            return;
        }
        if (stillHere) ++i;
    }
    current = nullptr;
    if (outOfOrder != 0) {
        SortByPriority();
        outOfOrder = 0;
    }
}

// An insertion sort: it keeps the order of equal priorities, allocates nothing and costs one
// comparison per bot for the nearly sorted lists met here.
void QCBotList::SortByPriority() {
    for (size_t i = 1; i < bots.size(); ++i) {
        QC_BASE* bot = bots[i];
        size_t j = i;
        while (j > 0 && ComparePriority(bot, bots[j - 1])) {
            bots[j] = bots[j - 1];
            --j;
        }
        bots[j] = bot;
    }
}

void QCBotList::Draw() {
    for (size_t i = bots.size(); i-- > 0;) {
        // Handlers may have shortened the list, so indexes beyond the new end are passed over.
        if (i >= bots.size()) continue;
        QC_BASE* bot = bots[i];
        if (!PassesFilter(bot->drawGroup, drawGroup, drawMode)) continue;
        if (bot->HandleMessage(QC_BASE::kDraw, 0, 0, 0, 0) == QC_BASE::kTaken) return;
    }
}

int32_t QCBotList::SendMessage(int32_t id, float x, float y, float z, intptr_t data, uint32_t tag) {
    // A handler may call this in the middle of Update, which needs its own current back
    // afterwards.
    QC_BASE* const outer = current;
    int32_t answer = 0;
    for (size_t i = 0; i < bots.size(); ++i) {
        QC_BASE* bot = bots[i];
        if (tag != 0 && bot->idTag != tag) continue;
        current = bot;
        answer = bot->HandleMessage(id, x, y, z, data);
    }
    current = outer;
    return answer;
}

bool QCBotList::Detach(QC_BASE* bot) {
    const auto found = std::find(bots.begin(), bots.end(), bot);
    if (found == bots.end()) return false;
    bots.erase(found);
    if (current == bot) current = nullptr;
    if (previous == bot) previous = nullptr;
    return true;
}

void QCBotList::DeleteAll() {
    // Taken out first: a bot's destructor may look at the list.
    std::vector<QC_BASE*> doomed;
    doomed.swap(bots);
    for (QC_BASE* bot : doomed) delete bot;
    current = nullptr;
    previous = nullptr;
}
