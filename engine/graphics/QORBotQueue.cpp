/*
 * Runs queues of heap-allocated bots front to back and deletes them as they finish or on request.
 */
#include "engine/graphics/QORBotQueue.h"

#include "engine/graphics/QC_BASE.h"

namespace QOR {
bool UpdateBotQueue(std::deque<QC_BASE*>& queue) {
    if (queue.empty()) return false;
    while (!queue.empty()) {
        QC_BASE* front = queue.front();
        if (front->HandleMessage(QC_BASE::kTick, 0, 0, 0, 0) != QC_BASE::kFinished) break;
        // Popping before deleting means the queue never holds a dangling pointer while a
        // destructor runs.
        queue.pop_front();
        delete front;
    }
    // Still true when the last bot finished just now; false comes on the next call.
    return true;
}

void DeleteLastBot(std::deque<QC_BASE*>& queue) {
    if (queue.empty()) return;
    QC_BASE* back = queue.back();
    queue.pop_back();
    delete back;
}

void DeleteAllBots(std::deque<QC_BASE*>& queue) {
    while (!queue.empty()) {
        QC_BASE* front = queue.front();
        queue.pop_front();
        delete front;
    }
}
}  // namespace QOR
