#pragma once
#include <cstdint>

// Told by the on-screen controls when the player used one: 0 the tool switch changed, 4 the
// selection was thrown away.
class gcControl_Delegate {
public:
    virtual ~gcControl_Delegate() = default;
    virtual void OnControlEvent(int32_t controlId) { (void)controlId; }
};
