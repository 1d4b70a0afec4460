/*
 * Loads, lays out and draws what surrounds the cells of a level, taking the look from a resource
 * and the geometry from the level settings. Load copies positions out of the settings and
 * AcquireResources then sizes the frame, so a new level needs both, in that order. Drawing is
 * split so that the cells fit in between: DrawBlocks and DrawPanels go before them, Draw after.
 * The settings are read again while drawing, so they must outlive this object.
 */
#include "game/gameplay/gcBoardDecor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QORLog.h"
#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"
#include "engine/graphics/QCFont.h"
#include "game/gameplay/gcGameplayResource.h"
#include "game/gameplay/gcLevelSettings.h"

namespace {
// The left panel runs up the board's left edge.
constexpr float kQuarterTurn = -1.5707964f;
// With this hot spot the position given to DrawAt is the block's upper left corner, which the
// stepping in DrawBlocks relies on.
constexpr int32_t kUpperLeft = 0;
}  // namespace

gcBoardDecor::gcBoardDecor(gcLevelSettings* levelSettings, QCEventDispatcher& dispatcher)
    : settings(levelSettings), highlight(dispatcher), errorPanel(dispatcher) {}

// Stops at the first part that fails, so parts after it keep what they held before. The coin
// counter comes last and is reached only when both panels, the highlight and the error panel have
// loaded.
bool gcBoardDecor::Load(const QCPropertyMap* gameplaySettings, const QCFontManager* fonts) {
    gcGameplayResource resource(gameplaySettings, kKey);
    const pugi::xml_node root = resource.Root();
    const gcLevelSettings& s = *settings;
    const float width = static_cast<float>(s.boardWidth);
    const float height = static_cast<float>(s.boardHeight);

    // The frame is placed by its centre: a board of 400 by 300 at (100, 50) puts it at (300, 200).
    // Without a "border" element the frame keeps its earlier textures and position.
    if (pugi::xml_node border = root.child("border")) {
        frame.LoadTextures(border);
        frame.transform.position = {s.topLeftX + width / 2.0f, s.topLeftY + height / 2.0f, 0.0f};
    }
    block = s.blockPicture;
    block.SetHotSpot(kUpperLeft, 0.0f, 0.0f);

    // Both panels are loaded as horizontal strips. The left one takes rows and heights where the
    // upper one takes columns and widths, and the rotation below stands it upright.
    if (!upperPanel.Load(root.child("up_ear"), s.columns, s.cellWidth, s.blockColumns,
                         static_cast<float>(s.blockShiftX), s.boardWidth, resource.name) ||
        !leftPanel.Load(root.child("left_ear"), s.rows, s.cellHeight, s.blockRows, static_cast<float>(s.blockShiftY),
                        s.boardHeight, resource.name))
        return false;
    upperPanel.transform.position = {s.topLeftX, s.topLeftY, 0.0f};
    // The quarter turn makes the strip run upwards, so it starts at the board's lower left corner:
    // top 50 and height 300 give y 350.
    leftPanel.transform.position = {s.topLeftX, s.topLeftY + height, 0.0f};
    leftPanel.transform.rotation = {0.0f, 0.0f, kQuarterTurn};

    if (!highlight.Load(root.child("highlight"), s, resource.name)) return false;
    if (!errorPanel.Load(root.child("error_panel"), resource.name)) return false;
    return LoadCoins(root.child("sunime"), fonts, resource.name);
}

bool gcBoardDecor::LoadCoins(pugi::xml_node element, const QCFontManager* fonts, std::string_view resourceName) {
    // Cleared first, so that after a failed load DrawCoins draws nothing instead of mixing a new
    // style with an old position.
    coinsLoaded = 0;
    if (!coinStyle.LoadFromXml(element, fonts)) {
        QOR::LogError(resourceName, "the coin counter (\"sunime\") names no known font");
        return false;
    }
    const std::string_view pos = element.attribute("pos").value();
    // Called without an output array, just to count the parts: "12 40" gives two and passes, "12"
    // gives one and is refused.
    if (QOR::SplitViews(pos, ' ', nullptr, 0) < 2) {
        QOR::LogError(resourceName, "the coin counter (\"sunime\") needs a \"pos\" of two numbers");
        return false;
    }
    QOR::IntPair at{coinX, coinY};
    QOR::ParseIntPair(at, pos);
    coinX = at.x;
    coinY = at.y;
    coinsLoaded = 1;
    return true;
}

void gcBoardDecor::AcquireResources() {
    block.AcquireTexture();
    frame.UpdateLayout();
    const gcLevelSettings& s = *settings;
    // The board plus half the frame's minimum width, the half cut to a whole number: board 400 and
    // minimum 25 give 400 + 12 = 412. The maximum matters for small boards: 10 + 12 = 22 becomes
    // 25. Layout must follow, as it works from these sizes.
    frame.width = std::max(frame.minWidth, static_cast<float>(s.boardWidth) - std::trunc(frame.minWidth * -0.5f));
    frame.height = std::max(frame.minHeight, static_cast<float>(s.boardHeight) - std::trunc(frame.minHeight * -0.5f));
    frame.Layout();
    upperPanel.AcquireResources();
    leftPanel.AcquireResources();
    highlight.AcquireResources();
    errorPanel.AcquireResources();
}

void gcBoardDecor::ReleaseResources() {
    block.ReleaseTexture();
    for (G_SPRITE& piece : frame.pieces) piece.ReleaseTexture();
    upperPanel.ReleaseResources();
    leftPanel.ReleaseResources();
    highlight.ReleaseResources();
    errorPanel.ReleaseResources();
}

void gcBoardDecor::Update() { errorPanel.Update(); }

// Goes column by column, with y starting again at the top for each. Blocks 100 wide with a shift
// of 4 from x 20 stand at 20, 124 and 228.
void gcBoardDecor::DrawBlocks() {
    const gcLevelSettings& s = *settings;
    float x = s.topLeftX;
    for (int32_t column = 0; column < s.blocksAcross; ++column) {
        float y = s.topLeftY;
        for (int32_t row = 0; row < s.blocksDown; ++row) {
            block.DrawAt(x, y, 0.0f, 1.0f, 1.0f);
            y += static_cast<float>(s.blockShiftY) + block.height;
        }
        x += static_cast<float>(s.blockShiftX) + block.width;
    }
}

void gcBoardDecor::DrawPanels() {
    upperPanel.Draw();
    leftPanel.Draw();
    highlight.Draw();
}

void gcBoardDecor::Draw() {
    frame.Draw();
    errorPanel.Draw();
    DrawCoins();
}

void gcBoardDecor::DrawCoins() {
    QCFont* font = coinStyle.font;
    if (!coinsLoaded || font == nullptr) return;
    // The font is reached through a pointer and may serve other texts, so its colour and alignment
    // are saved here and put back after drawing.
    const uint32_t colour = font->colour;
    const int32_t alignment = font->alignment;
    font->colour = coinStyle.colour;
    font->alignment = coinStyle.hotSpot;
    font->DrawFormat(static_cast<float>(coinX), static_cast<float>(coinY), u"%i", coins);
    font->colour = colour;
    font->alignment = alignment;
}

void gcBoardDecor::ClearErrorMarks() { errorPanel.ClearMarks(); }

void gcBoardDecor::ExecuteCommand(std::span<const std::string> words) {
    // The word count is checked before any word is read. Other commands and shorter ones are
    // ignored, and words after the third have no effect.
    if (words.size() >= 3 && words[0] == "errors" && words[1] == "is_visible")
        errorPanel.visible = QOR::ToBool(words[2]) ? 1 : 0;
}
