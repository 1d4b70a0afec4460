#include "engine/shell/QC_LOADER.h"

namespace QOR {
QC_LOADER* gLoader = nullptr;
}  // namespace QOR

QC_LOADER::~QC_LOADER() { StopWorker(); }

void QC_LOADER::StopWorker() {
    if (!worker) return;
    // A worker cannot be killed safely: ask it to stop and wait for it.
    worker->StopAndJoin();
    worker->Unregister();
    worker = nullptr;
}

bool QC_LOADER::Start() {
    bool prioritySet = false;
    worker = QOR::StartThread(workerFunction, reinterpret_cast<intptr_t>(this), &prioritySet);
    return prioritySet;
}

bool QC_LOADER::IsDone() { return progress >= 100; }

namespace QOR {
int32_t GetLoaderThreadExitCode() {
    if (!gLoader || !gLoader->worker) return 0;
    return gLoader->worker->exitCode;
}
}  // namespace QOR
