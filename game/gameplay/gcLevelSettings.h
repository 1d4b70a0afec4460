#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/QCPropertyMap.h"
#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/QCTextStyle.h"

// The board of the level in play: cell and grid sizes, blocks, where the board stands, and the
// geometry derived from them, and its pictures. One record lives with the gameplay and is
// refilled by every level load; the effect animations and settings come from the effects
// resource and outlive the levels.
class gcLevelSettings {
public:
    // Sizes from level files are checked against these before anything is derived from them.
    static constexpr int32_t kMaxLines = 100;
    static constexpr int32_t kMaxCellSize = 1024;
    // The board centre stays this near the screen, so the panels' integer layout cannot overflow.
    static constexpr float kMaxPosition = 65536.0f;

    // Reads the "settings" element of a level file and derives the geometry. False (with an
    // error naming the level) on a null element, a missing attribute or child, or sizes that
    // give no board. Level fields are reset first, so nothing of an earlier level survives.
    bool Load(pugi::xml_node settings, std::string_view levelName);
    // The derived fields from the read ones.
    void ComputeGeometry();
    // Back to an empty board without pictures; the effect animations and settings stay.
    void ResetLevel();
    // The textures of the block and selection pictures, one reference each; the release gives
    // them back.
    void AcquireResources();
    void ReleaseResources();
    // The effect animation of that name; null when the effects resource had none.
    const G_ANIMATION* FindAnimation(std::string_view name) const;

    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t blockShiftX = 0;
    int32_t blockShiftY = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t blockColumns = 0;  // cells per block across
    int32_t blockRows = 0;     // cells per block down
    int32_t boardWidth = 0;
    int32_t boardHeight = 0;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float topLeftX = 0.0f;
    float topLeftY = 0.0f;
    float originX = 0.0f;  // the top-left corner of the first cell
    float originY = 0.0f;
    uint32_t bonusCount = 0;
    int32_t blocksAcross = 0;
    int32_t blocksDown = 0;

    G_SPRITE blockPicture;  // "block", drawn by the board decorations
    G_SPRITE selectionYes;  // a selected cell under the "square" tool
    G_SPRITE selectionNo;   // a selected cell under the "cross" tool

    // "square", "cross", "hint", "money" and "end_level" among others.
    std::map<std::string, G_ANIMATION, std::less<>> animations;
    // "open_delay" and "end_level_time" among others.
    QCPropertyMap effectSettings;
    // The numbers drawn on a selection ("font_selected").
    QCTextStyle selectedStyle;
};
