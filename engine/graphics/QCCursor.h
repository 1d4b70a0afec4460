#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/graphics/G_SPRITE.h"

// The game's software mouse pointer: one sprite whose picture is named by a small XML file
// (one element whose child "file" names the picture), drawn with its upper-left corner at the
// mouse while the system pointer is hidden.
class QCCursor {
public:
    // False, leaving the cursor as it was, when the resource is missing or is not XML. A second
    // load reuses the sprite and only changes its texture name.
    bool Load(std::string_view resourceName);
    // At the mouse position, angle 0 and scale 1, while drawing is on and a sprite is loaded.
    void Draw();

    uint8_t drawn = 0;  // set by the owner while the system pointer is hidden
    std::unique_ptr<G_SPRITE> sprite;
};
