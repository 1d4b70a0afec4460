#include "engine/platform/QORThreadPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace QOR {
bool RaiseCurrentThreadPriority() {
    // A lower nice value of this thread alone; unprivileged users may only lower priority.
    auto thread = static_cast<id_t>(syscall(SYS_gettid));
    return setpriority(PRIO_PROCESS, thread, -5) == 0;
}
}  // namespace QOR
