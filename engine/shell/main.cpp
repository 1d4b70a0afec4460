#include <algorithm>

#include "engine/platform/QORProcess.h"
#include "engine/platform/QS_THREAD.h"
#include "engine/shell/QORCommandLine.h"

int main(int argc, char** argv) {
    int32_t result = QOR::RunMain(argc, argv);
    // Static destructors must not race a thread that still runs (a loading worker left behind
    // when the window was closed during loading).
    if (std::any_of(QOR::gThreads.begin(), QOR::gThreads.end(), [](const QS_THREAD* t) { return t->IsRunning(); }))
        QOR::ExitProcess(result);
    return result;
}
