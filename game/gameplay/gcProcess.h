#pragma once
#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/QCCommandHistory.h"
#include "engine/core/QORParse.h"
#include "engine/core/gListener.h"
#include "engine/graphics/QCBotList.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcClueModel.h"
#include "game/gameplay/gcGameEvents.h"
#include "game/gameplay/gcNumbersPanel.h"
#include "game/gameplay/gcSelectionTarget.h"

class QCEventDispatcher;
class QCFontManager;
class gcElement;
class gcLevelSettings;

// The working grid of the level in play: the cells and their lists, the selection a press and
// a drag make, the moves it hands to the undo history, the clues and their panels, hints and
// the blocking of cells. One process lives as long as the gameplay; every level fills it and
// every unload empties it.
class gcProcess : public gListener, public gcSelectionTarget {
public:
    enum List : int32_t {
        kAll = 0,              // every cell, row-major; owns the cells
        kFilled = 1,           // the filled cells, row-major
        kFilledAndOpened = 2,  // filled cells in the order they opened
        kSelected = 3,         // the selection, from its first cell
        kNamed = 4,            // no list: the cells an "effect_start" names after its word "cell"
    };
    // The cell effect an "effect_start" starts.
    enum EffectKind : int32_t {
        kLineEffect = 0,
        kRandomEffect = 1,
        kCellEffect = 2,
    };

    // The cell set word of "effect_start": "all", "filled", "filled_and_opened", "selected" or
    // "cell" (kNamed: a list of cells follows); any other word kAll.
    static List ParseCellSet(std::string_view word);
    // The kind word of "effect_start": "line", "random" or "cell"; any other word kRandomEffect.
    static EffectKind ParseEffectKind(std::string_view word);
    // The tool word of "fill" and "selection": "cross" exactly gives the cross tool; every other
    // word, the square tool.
    static GEElement::Type ParseElementType(std::string_view word);

    // Listens to the level-loaded, cell and undo events. The clue model registers first, so it
    // and then the process hear every cell event before anyone added later.
    gcProcess(gcLevelSettings& settings, QCEventDispatcher& dispatcher);
    ~gcProcess();
    gcProcess(const gcProcess&) = delete;
    gcProcess& operator=(const gcProcess&) = delete;

    // Reads the panels from the numbers resource's root element, creates the cells of the
    // "gElements" element, chooses the bonus cells, builds and lays out the clues. False, with
    // an error naming the level, at the first step that fails; the caller clears.
    bool LoadLevel(pugi::xml_node cellsElement, pugi::xml_node numbersRoot, std::string_view levelName);
    bool LoadNumbers(pugi::xml_node numbersRoot);
    // One cell per child of the element, placed on the board; the count must be columns x rows.
    bool CreateCells(pugi::xml_node cellsElement, std::string_view levelName);
    void AssignBonuses();
    // Deletes the cells and the moves that refer to them.
    void Clear();

    // Steps the clue marks, the effect bots, every cell's pending opening and its animations.
    void Update();
    // Opened cells in their true state, the selection with each cell's place in it, the clue
    // numbers and marks, and the effect bots.
    void Draw();
    // Every cell's looks from the settings (whose pictures are acquired first), the panels'
    // fonts from the font manager (none without one) and the marks.
    void AcquireResources(const QCFontManager* fonts);
    // Gives back the textures of every cell's pictures and of the clue marks.
    void ReleaseResources();

    // Input, with the pointer read from the input state.
    bool OnPress(GEElement::Type tool);
    bool OnMove(GEElement::Type tool);
    // Turns the selection into an undoable move with the tool.
    bool ApplySelection(GEElement::Type tool, bool force) override;
    bool ResetSelection(bool force);
    bool BeginSelection(GEElement::Type tool, int32_t column, int32_t row, bool force) override;
    bool SelectTo(GEElement::Type tool, int32_t column, int32_t row, bool force) override;

    // The cell under a point of the logical screen; the gaps between blocks are not counted.
    gcElement* CellAt(float x, float y) const;
    gcElement* FindCell(int32_t column, int32_t row) const;
    // The straight run from a cell towards another, snapped onto the first cell's row or
    // column (ties across), into out.
    void LineCells(const gcElement& from, const gcElement& to, gcCells& out) const;
    // Opened filled cells over filled cells; 1 for a level without filled cells.
    float GetProgress() const;
    gcElement* PickHintCell() const;
    bool OpenCellByHint(const gcElement& cell);

    // With an animation name, the cells also play that effect animation once.
    void SetBlockAll(bool flag, std::string_view animation = {});
    // Pairs that name no cell of the grid are skipped.
    void SetBlockCells(bool flag, const std::vector<QOR::IntPair>& cells, std::string_view animation = {});

    // The words after "process"; kSuccess when the first word is one the process knows and
    // every word it needs is there.
    int32_t ExecuteCommand(const std::vector<std::string>& words);

    GEElement::Type currentTool = GEElement::kSquare;
    std::array<gcCells, 4> lists;
    gcClueModel clueModel;
    gcNumbersPanel leftPanel;
    gcNumbersPanel topPanel;
    QCCommandHistory history;
    gcLevelSettings* settings;
    QCBotList effectBots;
    uint8_t selecting = 0;

private:
    void OnLevelLoaded();
    void OnCellOpened(gcElement* cell);
    void OnUndo(const gcCells* cells);
    gcElement* CellUnderPointer() const;
    void StartSelection(GEElement::Type tool, gcElement* cell);
    int32_t StartEffect(const std::vector<std::string>& words);
    int32_t StartDrag(const std::vector<std::string>& words, bool apply);
    // Plays the animation once on the cells (nothing for an empty name).
    void PlayOnce(const gcCells& cells, std::string_view animation);

    QCEventDispatcher& dispatcher;
    gcCells nextSelection;  // scratch of SelectTo, reserved at load
};
