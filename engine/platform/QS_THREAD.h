#pragma once
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/core/QORResult.h"

// A worker thread of the engine. Threads are never killed: a stop request is a flag the thread's
// function polls, followed by a join.
struct QS_THREAD {
    using Function = int32_t (*)(intptr_t argument);

    uint32_t threadId = 0;
    std::thread handle;
    Function function = nullptr;
    intptr_t argument = 0;
    std::atomic<int32_t> exitCode{QOR::kStillActive};  // until the function returns
    std::atomic<bool> stopRequested{false};

    bool IsRunning() const;
    // Asks the thread to stop, waits for it and records the stopped-thread exit code when its
    // function had to be interrupted.
    void StopAndJoin();
    // Removes the first registered record with this thread id and frees it (after joining).
    void Unregister();
};

namespace QOR {
// Every thread started and not yet unregistered, in start order.
extern std::vector<QS_THREAD*> gThreads;

// Registers and starts a thread running `function(argument)` at raised priority; `prioritySet`
// tells whether raising the priority succeeded (it needs privileges on Linux).
QS_THREAD* StartThread(QS_THREAD::Function function, intptr_t argument, bool* prioritySet = nullptr);
int32_t ThreadEntry(QS_THREAD* record);
// True in a thread started by StartThread once its stop has been asked for.
bool StopRequested();
}  // namespace QOR
