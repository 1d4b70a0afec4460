#pragma once
#include <cstdint>

// Told by the on-screen controls what they did: 0 when the tool switch changed the tool, 4 when
// the reset-selection button threw the selection away. The gameplay implements it.
class gcControl_Delegate {
public:
    virtual ~gcControl_Delegate() = default;
    virtual void OnControlEvent(int32_t /*controlId*/) {}
};
