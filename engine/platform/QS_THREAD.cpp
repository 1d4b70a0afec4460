/*
 * Starts worker threads, keeps their records in gThreads and stops them cooperatively. StartThread
 * registers a heap record and runs ThreadEntry on the new thread, which remembers the record in a
 * thread-local pointer so that StopRequested needs no argument. The exit code doubles as the
 * running flag, and a record lives until Unregister joins and deletes it.
 */
#include "engine/platform/QS_THREAD.h"

#include <algorithm>
#include <future>

#include "engine/core/QORResult.h"
#include "engine/platform/QORThreadPriority.h"

namespace {
// Null on threads that never went through ThreadEntry, where StopRequested answers false.
thread_local QS_THREAD* tCurrentThread = nullptr;
std::atomic<uint32_t> gNextThreadId{1};
}  // namespace

bool QS_THREAD::IsRunning() const { return exitCode.load() == QOR::kStillActive; }

// Blocks until the function returns, so one that never polls StopRequested holds the caller up. A
// second call finds nothing to join.
void QS_THREAD::StopAndJoin() {
    stopRequested = true;
    if (handle.joinable()) handle.join();
}

// Joins without asking for a stop. When the record found is this one, the call deletes its own
// object, so nothing may touch it afterwards.
void QS_THREAD::Unregister() {
    auto& threads = QOR::gThreads;
    auto found = std::find_if(threads.begin(), threads.end(),
                              [this](const QS_THREAD* record) { return record->threadId == threadId; });
    if (found == threads.end()) return;
    QS_THREAD* record = *found;
    threads.erase(found);
    if (record->handle.joinable()) record->handle.join();
    delete record;
}

namespace QOR {
std::vector<QS_THREAD*> gThreads;

QS_THREAD* StartThread(QS_THREAD::Function function, intptr_t argument, bool* prioritySet) {
    auto* record = new QS_THREAD;
    record->function = function;
    record->argument = argument;
    record->threadId = gNextThreadId++;
    gThreads.push_back(record);
    std::promise<bool> priority;
    std::future<bool> priorityResult = priority.get_future();
    record->handle = std::thread([record, &priority] {
        priority.set_value(RaiseCurrentThreadPriority());
        ThreadEntry(record);
    });
    // This wait also keeps the promise alive: the thread holds a reference to this local until it
    // has set the value.
    bool raised = priorityResult.get();
    if (prioritySet) *prioritySet = raised;
    return record;
}

int32_t ThreadEntry(QS_THREAD* record) {
    tCurrentThread = record;
    int32_t result = record->function(record->argument);
    // Stored after the function returns, which is what turns IsRunning false. A requested stop
    // replaces the function's own result here, even if it finished by itself; the return value
    // keeps it.
    record->exitCode = record->stopRequested ? kThreadStopped : result;
    return result;
}

bool StopRequested() { return tCurrentThread && tCurrentThread->stopRequested; }
}  // namespace QOR
