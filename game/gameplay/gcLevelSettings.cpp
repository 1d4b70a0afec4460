/*
 * Reads the board's description from a level's "settings" element into one reusable record and
 * derives the pixel geometry from it. Load resets the record, reads the pairs, position, bonus
 * count and pictures, checks the ranges and only then calls ComputeGeometry, whose results are fit
 * to use only after Load has returned true. The gameplay classes read the public fields directly.
 * Textures are taken and given back in separate calls, and the effect animations are looked up by
 * name in a map that a level load does not touch.
 */
#include "game/gameplay/gcLevelSettings.h"

#include <string>

#include "engine/core/QORLog.h"
#include "engine/core/QORParse.h"
#include "engine/core/QS_VECTOR2.h"

namespace {
// A block size of 0 makes the whole line one block.
int32_t BlockCount(int32_t cells, int32_t perBlock) {
    if (perBlock == 0) return 1;
    // Rounds up, so a last block that is only partly filled still counts: 12 cells in blocks of 5
    // give 2 + 1 = 3 blocks.
    return cells / perBlock + (cells % perBlock != 0 ? 1 : 0);
}

int32_t BoardExtent(int32_t blocks, int32_t perBlock, int32_t cells, int32_t cellSize, int32_t shift) {
    const int32_t blockCells = perBlock == 0 ? cells : perBlock;
    // Each block has a shift before it and the last one also has one after it, hence blocks + 1. A
    // positive shift pulls the blocks together and a negative one spreads them: 10 cells of 30
    // pixels in blocks of 5 with a shift of 2 give 300 - 3 * 2 = 294, with -2 they give 306.
    return blocks * blockCells * cellSize - (blocks + 1) * shift;
}

bool Fail(std::string_view levelName, const std::string& message) {
    QOR::LogError(levelName, message);
    return false;
}

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// A NaN fails both comparisons, so it counts as out of range.
bool Near(float value, float limit) { return value >= -limit && value <= limit; }
}  // namespace

void gcLevelSettings::ResetLevel() {
    cellWidth = cellHeight = blockShiftX = blockShiftY = 0;
    columns = rows = blockColumns = blockRows = 0;
    boardWidth = boardHeight = 0;
    centreX = centreY = topLeftX = topLeftY = originX = originY = 0.0f;
    bonusCount = 0;
    blocksAcross = blocksDown = 0;
    // Fresh pictures: nothing of an earlier level's descriptions is kept, and a held texture
    // is given back.
    blockPicture = G_SPRITE();
    selectionYes = G_SPRITE();
    selectionNo = G_SPRITE();
}

void gcLevelSettings::AcquireResources() {
    blockPicture.AcquireTexture();
    selectionYes.AcquireTexture();
    selectionNo.AcquireTexture();
}

void gcLevelSettings::ReleaseResources() {
    blockPicture.ReleaseTexture();
    selectionYes.ReleaseTexture();
    selectionNo.ReleaseTexture();
}

// The map's transparent comparison allows a lookup by string_view without building a string. The
// pointer leads into the map and holds until that entry is removed.
const G_ANIMATION* gcLevelSettings::FindAnimation(std::string_view name) const {
    auto found = animations.find(name);
    return found == animations.end() ? nullptr : &found->second;
}

// The order matters: block counts feed the board size, the size feeds the top-left corner, and the
// corner feeds the origin. A board 294 wide centred on 400 has its left edge at 253 and, with a
// shift of 2, its origin at 251.
void gcLevelSettings::ComputeGeometry() {
    blocksAcross = BlockCount(columns, blockColumns);
    blocksDown = BlockCount(rows, blockRows);
    boardWidth = BoardExtent(blocksAcross, blockColumns, columns, cellWidth, blockShiftX);
    boardHeight = BoardExtent(blocksDown, blockRows, rows, cellHeight, blockShiftY);
    topLeftX = centreX - static_cast<float>(boardWidth) * 0.5f;
    topLeftY = centreY - static_cast<float>(boardHeight) * 0.5f;
    originX = topLeftX - static_cast<float>(blockShiftX);
    originY = topLeftY - static_cast<float>(blockShiftY);
}

// A false return does not roll back: what was read before the failure stays in the record, so the
// caller must not play on it.
bool gcLevelSettings::Load(pugi::xml_node settings, std::string_view levelName) {
    ResetLevel();
    if (!settings) return Fail(levelName, "the level has no \"settings\" element");

    // The references bind to the members, so the loop below fills the record itself and a new pair
    // needs just one more row in the table.
    struct PairField {
        const char* name;
        int32_t& first;
        int32_t& second;
    };
    const PairField pairs[] = {{"elSize", cellWidth, cellHeight},
                               {"grid", columns, rows},
                               {"block", blockColumns, blockRows},
                               {"shiftBlock", blockShiftX, blockShiftY}};
    for (const PairField& field : pairs) {
        pugi::xml_attribute attribute = settings.attribute(field.name);
        if (!attribute) return Fail(levelName, std::string("\"settings\" lacks the attribute \"") + field.name + "\"");
        QOR::IntPair pair{field.first, field.second};
        QOR::ParseIntPair(pair, attribute.value());
        field.first = pair.x;
        field.second = pair.y;
    }
    pugi::xml_attribute position = settings.attribute("position");
    if (!position) return Fail(levelName, "\"settings\" lacks the attribute \"position\"");
    QS_VECTOR2 centre{centreX, centreY};
    centre.Parse(position.value());
    centreX = centre.x;
    centreY = centre.y;
    pugi::xml_attribute bonuses = settings.attribute("bonuses");
    if (!bonuses) return Fail(levelName, "\"settings\" lacks the attribute \"bonuses\"");
    // The count has no range check here, as it depends on the cells; gcProcess::AssignBonuses
    // limits it to the number of filled cells.
    QOR::ParseUInt(bonusCount, bonuses.value());
    struct PictureField {
        const char* name;
        G_SPRITE& sprite;
    };
    for (const PictureField& picture : {PictureField{"block", blockPicture}, PictureField{"selection_yes", selectionYes},
                                        PictureField{"selection_no", selectionNo}}) {
        if (!picture.sprite.LoadFromXml(settings.child(picture.name)))
            return Fail(levelName, std::string("\"settings\" lacks the picture \"") + picture.name + "\"");
    }

    // Sizes from the file decide allocations and indexing behind this point.
    if (!InRange(columns, 1, kMaxLines) || !InRange(rows, 1, kMaxLines))
        return Fail(levelName, "\"grid\" must be 1 to " + std::to_string(kMaxLines) + " columns and rows, not " +
                                   std::to_string(columns) + " x " + std::to_string(rows));
    if (!InRange(cellWidth, 1, kMaxCellSize) || !InRange(cellHeight, 1, kMaxCellSize))
        return Fail(levelName, "\"elSize\" must be 1 to " + std::to_string(kMaxCellSize) + " pixels, not " +
                                   std::to_string(cellWidth) + " x " + std::to_string(cellHeight));
    // Unlike the grid and cell sizes, 0 is allowed here: it means that the direction is not
    // divided into blocks.
    if (!InRange(blockColumns, 0, kMaxLines) || !InRange(blockRows, 0, kMaxLines))
        return Fail(levelName, "\"block\" must be 0 to " + std::to_string(kMaxLines) + " cells, not " +
                                   std::to_string(blockColumns) + " x " + std::to_string(blockRows));
    if (!InRange(blockShiftX, -kMaxCellSize, kMaxCellSize) || !InRange(blockShiftY, -kMaxCellSize, kMaxCellSize))
        return Fail(levelName, "\"shiftBlock\" must lie within " + std::to_string(kMaxCellSize) + " pixels");
    if (!Near(centreX, kMaxPosition) || !Near(centreY, kMaxPosition))
        return Fail(levelName, "\"position\" must lie within " + std::to_string(static_cast<int32_t>(kMaxPosition)) +
                                   " pixels of the screen's corner");
    // This must follow the range checks, which keep the integer products far below the limit of
    // int32_t and the block sizes from being negative.
    ComputeGeometry();
    // Large positive shifts can use up the whole board: one undivided column of 10 pixels with a
    // shift of 5 gives 10 - 2 * 5 = 0 and is refused.
    if (boardWidth <= 0 || boardHeight <= 0)
        return Fail(levelName, "the block shifts leave no board (" + std::to_string(boardWidth) + " x " +
                                   std::to_string(boardHeight) + " pixels)");
    return true;
}
