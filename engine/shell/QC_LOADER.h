#pragma once
#include <atomic>
#include <cstdint>

#include "engine/platform/QS_THREAD.h"

// The base of a loading screen whose loading work runs on a worker thread.
class QC_LOADER {
public:
    QC_LOADER() = default;
    QC_LOADER(const QC_LOADER&) = delete;
    QC_LOADER& operator=(const QC_LOADER&) = delete;
    // Stops a worker that still runs. A subclass whose worker uses the subclass's own members
    // calls StopWorker in its destructor, before those members go.
    virtual ~QC_LOADER();

    // Starts the worker with the loader as its argument; returns whether its priority was raised.
    virtual bool Start();
    virtual bool IsDone();
    virtual void Draw() = 0;
    virtual void Update() = 0;
    // Asks the worker to stop, waits for it and unregisters it; nothing without a worker.
    void StopWorker();

    std::atomic<int32_t> progress{0};  // 0 to 100, written by the worker
    QS_THREAD::Function workerFunction = nullptr;
    QS_THREAD* worker = nullptr;
};

namespace QOR {
// The loading screen in use; set by the game.
extern QC_LOADER* gLoader;
// 0 without a loader or worker, 259 while the worker runs, else the worker's exit code.
int32_t GetLoaderThreadExitCode();
}  // namespace QOR
