#pragma once
#include <deque>

class QC_BASE;

// Double-ended queues of owned bots used as sequences: only the front bot runs.
namespace QOR {
// False for an empty queue. Ticks the front bot; each one that finishes is deleted and the next
// front bot is ticked at once in the same call.
bool UpdateBotQueue(std::deque<QC_BASE*>& queue);
void DeleteLastBot(std::deque<QC_BASE*>& queue);
void DeleteAllBots(std::deque<QC_BASE*>& queue);
}  // namespace QOR
