#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/QCNineSlice.h"
#include "engine/graphics/QCTextStyle.h"
#include "game/gameplay/gcBoardHighlight.h"
#include "game/gameplay/gcCluePanel.h"
#include "game/gameplay/gcErrorPanel.h"

class QCEventDispatcher;
class QCFontManager;
class QCPropertyMap;
class gcLevelSettings;

// Everything around the cells of a level that is neither a cell nor a clue number: the block
// grounds, the frame, the two clue panels, the row and column highlight, the error panel and
// the counter of coins earned in the level. The look comes from the "ambient" resource; the
// layout from the level, so it is loaded for every level.
class gcBoardDecor {
public:
    static constexpr const char* kKey = "ambient";

    // The highlight and the error panel listen to the dispatcher from now on.
    gcBoardDecor(gcLevelSettings* settings, QCEventDispatcher& dispatcher);
    gcBoardDecor(const gcBoardDecor&) = delete;
    gcBoardDecor& operator=(const gcBoardDecor&) = delete;

    // Reads the resource named by the key "ambient" of the gameplay settings (missing: the fatal
    // load error) for the level now in the settings. False, reported against the resource, when
    // a clue panel, the highlight, the error panel or the coin counter cannot be read.
    bool Load(const QCPropertyMap* gameplaySettings, const QCFontManager* fonts);
    // Lays the frame out around the board and takes the mark size.
    void AcquireResources();
    void ReleaseResources();
    // The error panel's marks animate and count down.
    void Update();
    // Beneath the cells, in this order.
    void DrawBlocks();
    void DrawPanels();
    // Above the cells: the frame, the error panel and the coin counter.
    void Draw();
    void ClearErrorMarks();
    // The words after "ambient": "errors", "is_visible", b shows or hides the error panel.
    void ExecuteCommand(std::span<const std::string> words);

    gcLevelSettings* settings = nullptr;
    G_SPRITE block;
    QCNineSlice frame;
    gcCluePanel leftPanel;
    gcCluePanel upperPanel;
    gcBoardHighlight highlight;
    gcErrorPanel errorPanel;
    uint8_t coinsLoaded = 0;
    int32_t coins = 0;  // earned in the level, written by the gameplay
    QCTextStyle coinStyle;
    int32_t coinX = 0;
    int32_t coinY = 0;

private:
    bool LoadCoins(pugi::xml_node element, const QCFontManager* fonts, std::string_view resourceName);
    void DrawCoins();
};
