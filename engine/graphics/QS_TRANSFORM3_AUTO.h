#pragma once
#include <cstdint>

#include <pugixml.hpp>

#include "engine/graphics/QS_TRANSFORM3.h"

namespace QOR {
// The logical screen size that automatic positions and window layouts read.
extern int32_t gLayoutWidth;
extern int32_t gLayoutHeight;
}  // namespace QOR

// A transform whose position may be given as fractions of the logical screen.
struct QS_TRANSFORM3_AUTO : QS_TRANSFORM3 {
    float auto_x = 0.0f;
    float auto_y = 0.0f;

    void Assign(const QS_TRANSFORM3_AUTO& source) { *this = source; }
    // The node's text in the 12-number form; "auto_x" and "auto_y" then place the position.
    void LoadXml(const pugi::xml_node& node);
};
