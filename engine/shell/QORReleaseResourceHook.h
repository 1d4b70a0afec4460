#pragma once
#include <cstdint>

namespace QOR {
// The body of the releaseResource hook: gives back one reference of whatever the data is.
int32_t ReleaseResourceHook(intptr_t data);
}  // namespace QOR
