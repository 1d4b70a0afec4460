#pragma once
#include <cstdint>

namespace QOR {
// Empties SDL's event queue in order, once per update step after QCInput::AgeKeys: updates the
// input state and raises the input, focus and close hooks.
void PumpMessages();
}  // namespace QOR
