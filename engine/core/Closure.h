#pragma once
#include "engine/core/Callback.h"

// A callback record of the listener system: it answers nothing, and listeners keep one per
// payload signature, type-erased by event id. Payloads are taken by value, so each callback
// works on its own copy of a text.
template <typename... Args>
using Closure = Callback<void(Args...)>;
