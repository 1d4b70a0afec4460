#pragma once

namespace QOR {
// Best effort: raises the calling thread's scheduling priority; false when the system refuses.
bool RaiseCurrentThreadPriority();
}  // namespace QOR
