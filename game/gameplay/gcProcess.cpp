/*
 * Runs the grid of the level in play. LoadLevel fills the cell lists, from which the bonuses, the
 * clue model and its panels are derived. The player's press and move, and the scripted drags given
 * this object as their target, work on one shared selection, which ApplySelection turns into a
 * command for the undo history. The open and undo events then keep the list of opened filled
 * cells, the source of the progress value. kAll owns the cells and the other lists borrow them, so
 * Clear has to empty them together.
 */
#include "game/gameplay/gcProcess.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QORLog.h"
#include "engine/core/QORNumber.h"
#include "engine/core/QORParse.h"
#include "engine/core/QORResult.h"
#include "engine/core/QORStdRandom.h"
#include "engine/graphics/QCFont.h"
#include "engine/graphics/QORRandom.h"
#include "engine/platform/QCInput.h"
#include "game/gameplay/gcBot_ElementsEffect_Cell.h"
#include "game/gameplay/gcBot_ElementsEffect_Line.h"
#include "game/gameplay/gcBot_ElementsEffect_Random.h"
#include "game/gameplay/gcBot_ElementsFill.h"
#include "game/gameplay/gcBot_ElementsSelection.h"
#include "game/gameplay/gcCommand_Open.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcLevelSettings.h"

namespace {
// The unit step of a run along one axis: -4 gives 0 - 1 = -1, and 0 gives 0, which keeps a run of
// one cell in place.
int32_t Sign(int32_t value) { return (value > 0) - (value < 0); }
}  // namespace

// The clue model is built from the events parameter, because the dispatcher member is declared
// after it and is not bound yet at that point. The settings are kept as a pointer and must outlive
// the process.
gcProcess::gcProcess(gcLevelSettings& levelSettings, QCEventDispatcher& events)
    : clueModel(events), leftPanel(true), topPanel(false), settings(&levelSettings), dispatcher(events) {
    Listen(GEEvent::kLevelLoaded, Closure<>::Of<&gcProcess::OnLevelLoaded>(this));
    Listen(GEEvent::kCellOpenedRight, Closure<gcElement*>::Of<&gcProcess::OnCellOpened>(this));
    // Right and wrong openings share a handler, so a filled cell opened with the wrong tool counts
    // towards the progress as well.
    Listen(GEEvent::kCellOpenedWrong, Closure<gcElement*>::Of<&gcProcess::OnCellOpened>(this));
    Listen(GEEvent::kMoveUndone, Closure<const gcCells*>::Of<&gcProcess::OnUndo>(this));
    events.AddListener(this);
}

gcProcess::~gcProcess() { Clear(); }

bool gcProcess::LoadLevel(pugi::xml_node cellsElement, pugi::xml_node numbersRoot, std::string_view levelName) {
    // Whatever an earlier load left behind, also a failed one, goes first.
    Clear();
    if (!LoadNumbers(numbersRoot)) {
        QOR::LogError(levelName, "the clue panels could not be read from the numbers resource");
        return false;
    }
    if (!CreateCells(cellsElement, levelName)) return false;
    // The order matters from here on: the bonuses are drawn from kFilled, the clue model reads
    // kAll, and the panels are laid out on the lines the model has just built.
    AssignBonuses();
    clueModel.Build(&lists[kAll], settings->columns, settings->rows);
    leftPanel.Layout(&clueModel.rowLines);
    topPanel.Layout(&clueModel.columnLines);
    return true;
}

bool gcProcess::LoadNumbers(pugi::xml_node numbersRoot) {
    const gcLevelSettings& s = *settings;
    // The left panel runs along the rows and takes the vertical measures; the top panel runs along
    // the columns and takes the horizontal ones.
    if (!leftPanel.Load(numbersRoot.child("numbersLeft"), s.blockShiftY, s.cellHeight, s.rows, s.blockRows)) return false;
    if (!topPanel.Load(numbersRoot.child("numbersUp"), s.blockShiftX, s.cellWidth, s.columns, s.blockColumns))
        return false;
    leftPanel.boardLeft = topPanel.boardLeft = s.topLeftX;
    leftPanel.boardTop = topPanel.boardTop = s.topLeftY;
    return true;
}

// Makes the cells in document order, which becomes the row-major order that FindCell relies on.
// The count is checked before the first cell is made, so a refused element leaves no cells behind.
// The product is taken in 64 bits, so large dimensions can't overflow it.
bool gcProcess::CreateCells(pugi::xml_node cellsElement, std::string_view levelName) {
    if (!cellsElement) {
        QOR::LogError(levelName, "the level has no \"gElements\" element");
        return false;
    }
    const gcLevelSettings& s = *settings;
    // Every lookup by column and row indexes the list: the file must hold the whole grid.
    const int64_t expected = int64_t{s.columns} * s.rows;
    int64_t count = 0;
    // Comments and text between the cells are nodes too; counting them would make a well-formed
    // grid fail the check.
    for (pugi::xml_node child = cellsElement.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) ++count;
    // An element without cells is accepted as an empty level: FindCell then finds nothing and the
    // progress is 1.
    if (count == 0) return true;
    if (count != expected) {
        QOR::LogError(levelName, "\"gElements\" holds " + std::to_string(count) + " cells where the grid of " +
                                     std::to_string(s.columns) + " x " + std::to_string(s.rows) + " needs " +
                                     std::to_string(expected));
        return false;
    }
    lists[kAll].reserve(static_cast<size_t>(count));
    // A selection is a straight run, so the longer side of the grid is its greatest length: 15
    // cells on a 15 x 10 grid. Both buffers get that room, since SelectTo swaps them and a drag
    // should not have to allocate.
    nextSelection.reserve(static_cast<size_t>(std::max(s.columns, s.rows)));
    lists[kSelected].reserve(nextSelection.capacity());
    // x and y are the centres of the cells; left and top are worked out from them by taking off
    // half a cell.
    const float startX = s.originX + static_cast<float>(s.cellWidth) * 0.5f;
    float x = startX;
    float y = s.originY + static_cast<float>(s.cellHeight) * 0.5f;
    int32_t column = 0;
    int32_t row = 0;
    for (pugi::xml_node child = cellsElement.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        int32_t type = 0;
        QOR::ParseInt(type, child.attribute("type").value());
        auto* cell = new gcElement(static_cast<GEElement::Type>(type), row, column);
        cell->width = s.cellWidth;
        cell->height = s.cellHeight;
        cell->transform.position.x = x;
        cell->transform.position.y = y;
        cell->left = x - static_cast<float>(s.cellWidth) * 0.5f;
        cell->top = y - static_cast<float>(s.cellHeight) * 0.5f;
        lists[kAll].push_back(cell);
        if (cell->IsFilled()) lists[kFilled].push_back(cell);
        ++column;
        // The shift is subtracted after each full block, so a negative value opens a gap. With a
        // width of 30, blocks of 5 and a shift of -4, column 5 has its centre at startX + 5 * 30 +
        // 4 = startX + 154. After the last column the shift has no effect, because x goes back to
        // startX. A block size of 0 means no blocks and also keeps the remainder from dividing by
        // zero.
        if (s.blockColumns != 0 && column % s.blockColumns == 0) x -= static_cast<float>(s.blockShiftX);
        x += static_cast<float>(s.cellWidth);
        if (column == s.columns) {
            ++row;
            column = 0;
            x = startX;
            if (s.blockRows != 0 && row % s.blockRows == 0) y -= static_cast<float>(s.blockShiftY);
            y += static_cast<float>(s.cellHeight);
        }
    }
    lists[kFilledAndOpened].reserve(lists[kFilled].size());
    return true;
}

// Draws the bonus cells without repeats: a copy of the filled list is shuffled and its first cells
// are marked. With 12 filled cells and a bonus count of 3, three different cells are marked; a
// count of 20 is cut to 12 so that the loop stays inside the list.
void gcProcess::AssignBonuses() {
    const gcCells& filled = lists[kFilled];
    if (filled.empty()) return;
    uint32_t count = settings->bonusCount;
    if (count > filled.size()) {
        QOR::LogWarning("level", "more bonus cells (" + std::to_string(count) + ") than filled cells (" +
                                     std::to_string(filled.size()) + "); every filled cell becomes one");
        count = static_cast<uint32_t>(filled.size());
    }
    // The copy is what gets shuffled, so kFilled keeps its row-major order.
    gcCells shuffled = filled;
    QOR::StdRandShuffle(shuffled);
    for (uint32_t i = 0; i < count; ++i) shuffled[i]->bonus = 1;
}

// Empties the process for the next level; it can be called on an empty process, and the destructor
// and each LoadLevel do call it. The scratch list nextSelection may keep old pointers, which is
// why SelectTo must go on clearing it before use.
void gcProcess::Clear() {
    // The moves refer to the cells: they go with them, so no undo can reach a deleted cell.
    history.Clear();
    // Deleting goes through kAll alone, since the other lists hold the same pointers and would
    // delete a cell twice.
    for (gcElement* cell : lists[kAll]) delete cell;
    for (gcCells& list : lists) list.clear();
    clueModel.Clear();
    // The panels point at the lines inside the clue model, which has just been cleared, so they
    // must let go of them until the next Layout.
    leftPanel.lines = nullptr;
    topPanel.lines = nullptr;
    effectBots.DeleteAll();
    selecting = 0;
}

// The bots step before the cells, so what a bot does to the grid in this call is in place when the
// cells take their own step.
void gcProcess::Update() {
    leftPanel.Update();
    topPanel.Update();
    effectBots.Update();
    for (gcElement* cell : lists[kAll]) {
        cell->UpdatePending();
        cell->UpdateLooks();
    }
}

// Draws in layers, one pass over the grid for each, so that an effect on one cell is not covered
// by the picture of a neighbour drawn later. The selection lies above the effects, and the clue
// numbers, their marks and the effect bots come last.
void gcProcess::Draw() {
    // An opened cell shows its true state, whatever tool opened it; a closed one shows nothing.
    for (gcElement* cell : lists[kAll])
        if (cell->opened != 0 && cell->IsFilled()) cell->filledAnimation.Draw();
    for (gcElement* cell : lists[kAll])
        if (cell->opened != 0 && !cell->IsFilled()) cell->crossAnimation.Draw();
    for (gcElement* cell : lists[kAll])
        if (cell->effectAnimation.playing != 0) cell->effectAnimation.Draw();
    const gcCells& selected = lists[kSelected];
    for (gcElement* cell : selected) cell->DrawSelection(currentTool);
    // Places are numbered from 1 and shown from two cells on, so a hover mark or a selection of a
    // single cell carries no number.
    if (QCFont* font = settings->selectedStyle.font; font != nullptr && selected.size() > 1) {
        // The font is shared with every other text drawn in it: its look is lent, not kept.
        const uint32_t colour = font->colour;
        const int32_t hotSpot = font->alignment;
        font->colour = settings->selectedStyle.colour;
        font->alignment = settings->selectedStyle.hotSpot;
        for (size_t i = 0; i < selected.size(); ++i)
            font->DrawFormat(selected[i]->CentreX(), selected[i]->CentreY(), u"%i", static_cast<int32_t>(i + 1));
        font->colour = colour;
        font->alignment = hotSpot;
    }
    leftPanel.DrawNumbers();
    topPanel.DrawNumbers();
    leftPanel.DrawMarks();
    topPanel.DrawMarks();
    effectBots.Draw();
}

void gcProcess::AcquireResources(const QCFontManager* fonts) {
    for (gcElement* cell : lists[kAll]) cell->AcquireLooks(*settings);
    leftPanel.AcquireResources(fonts);
    topPanel.AcquireResources(fonts);
}

void gcProcess::ReleaseResources() {
    for (gcElement* cell : lists[kAll]) cell->ReleaseLooks();
    leftPanel.ReleaseResources();
    topPanel.ReleaseResources();
}

// Turns a point into a column and a row by whole division: with an origin of 100 and a width of
// 30, x = 175 gives 75 / 30 = column 2. Negative distances are refused before the division, as -10
// / 30 is 0 in integers and would hit the first column. The size check keeps out a division by
// zero.
gcElement* gcProcess::CellAt(float x, float y) const {
    const int32_t dx = QOR::FloatToInt32(x - settings->originX);
    const int32_t dy = QOR::FloatToInt32(y - settings->originY);
    if (dx < 0 || dy < 0 || settings->cellWidth <= 0 || settings->cellHeight <= 0) return nullptr;
    return FindCell(dx / settings->cellWidth, dy / settings->cellHeight);
}

// The range checks must come before the index is formed: on a grid 10 wide, column 12 of row 0
// would otherwise land on column 2 of row 1. Column 3 of row 2 has the index 3 + 2 * 10 = 23. The
// result is null off the grid and for an empty level, and callers rely on that to skip such cells.
gcElement* gcProcess::FindCell(int32_t column, int32_t row) const {
    const gcCells& all = lists[kAll];
    if (all.empty() || column < 0 || row < 0 || column >= settings->columns || row >= settings->rows) return nullptr;
    const size_t index = static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(settings->columns);
    return index < all.size() ? all[index] : nullptr;
}

gcElement* gcProcess::CellUnderPointer() const {
    if (QOR::gMouse == nullptr) return nullptr;
    return CellAt(static_cast<float>(QOR::gMouse[0]), static_cast<float>(QOR::gMouse[1]));
}

// Begins a selection at a cell, which the callers have checked for null. Listeners to
// kSelectionStarting see an empty selection and the earlier tool; by kSelectionStarted the first
// cell and the new tool are in place.
void gcProcess::StartSelection(GEElement::Type tool, gcElement* cell) {
    lists[kSelected].clear();
    gcDispatchCellTool(dispatcher, GEEvent::kSelectionStarting, cell, tool);
    selecting = 1;
    currentTool = tool;
    lists[kSelected].push_back(cell);
    gcDispatchCellTool(dispatcher, GEEvent::kSelectionStarted, cell, tool);
}

bool gcProcess::OnPress(GEElement::Type tool) {
    gcElement* cell = CellUnderPointer();
    if (cell == nullptr || cell->blocked != 0) return false;
    StartSelection(tool, cell);
    return true;
}

bool gcProcess::BeginSelection(GEElement::Type tool, int32_t column, int32_t row, bool force) {
    gcElement* cell = FindCell(column, row);
    if (cell == nullptr || (cell->blocked != 0 && !force)) return false;
    StartSelection(tool, cell);
    return true;
}

// Serves hovering and dragging alike: while no selection is being made, SelectTo keeps a single
// mark under the pointer; after a press it stretches the run.
bool gcProcess::OnMove(GEElement::Type tool) {
    if (gcElement* cell = CellUnderPointer()) return SelectTo(tool, cell->column, cell->row, false);
    // Off the grid a hover mark goes; a selection being made stays.
    if (selecting == 0) lists[kSelected].clear();
    return false;
}

// Replaces the selection with a run from its first cell towards the target. The run is rebuilt
// from the start, so dragging back shortens it. False means that nothing changed and no event was
// sent.
bool gcProcess::SelectTo(GEElement::Type tool, int32_t column, int32_t row, bool force) {
    gcCells& selected = lists[kSelected];
    if (!selected.empty() && selected.back()->column == column && selected.back()->row == row) return false;
    gcElement* target = FindCell(column, row);
    if (target == nullptr || (target->blocked != 0 && !force)) return false;
    nextSelection.clear();
    // Without a press the selection is just the hover mark, so the target takes its place instead
    // of extending it.
    if (selecting == 0 || selected.empty()) {
        nextSelection.push_back(target);
    } else {
        LineCells(*selected.front(), *target, nextSelection);
    }
    // The new run is built aside, so listeners to kSelectionChanging still find the old selection
    // in the list. back() has a cell to return, because a run includes its first cell.
    gcDispatchCellTool(dispatcher, GEEvent::kSelectionChanging, nextSelection.back(), tool);
    currentTool = tool;
    // Swapping hands the old buffer to the scratch list for the next call, so the reserved room is
    // kept on both sides.
    selected.swap(nextSelection);
    gcDispatchCellTool(dispatcher, GEEvent::kSelectionChanged, selected.back(), tool);
    return true;
}

// The longer distance chooses the axis. From column 2, row 1 to column 5, row 3 the distances are
// 3 and 2, so the run is columns 2 to 5 of row 1, and the target itself is not in it. With equal
// distances the run goes across. When both cells are the same, the run is that one cell.
void gcProcess::LineCells(const gcElement& from, const gcElement& to, gcCells& out) const {
    const int32_t dx = to.column - from.column;
    const int32_t dy = to.row - from.row;
    int32_t stepColumn = 0;
    int32_t stepRow = 0;
    int32_t steps = 0;
    if (std::abs(dx) >= std::abs(dy)) {
        stepColumn = Sign(dx);
        steps = std::abs(dx);
    } else {
        stepRow = Sign(dy);
        steps = std::abs(dy);
    }
    for (int32_t i = 0; i <= steps; ++i) {
        if (gcElement* cell = FindCell(from.column + i * stepColumn, from.row + i * stepRow)) out.push_back(cell);
    }
}

// A hover mark can't be applied, since it leaves selecting at 0. The selection is emptied after
// Execute because the command is built from it. The command is handed to the history as a raw
// pointer, and nothing here deletes it.
bool gcProcess::ApplySelection(GEElement::Type tool, bool force) {
    gcCells& selected = lists[kSelected];
    if (selecting == 0 || selected.empty()) return false;
    // A selection that starts on a blocked cell waits for the next press or a forced reset.
    if (selected.front()->blocked != 0 && !force) return false;
    const float delay = settings->effectSettings.GetFloat("open_delay");
    history.Execute(new gcCommand_Open(tool, selected, delay, dispatcher));
    selected.clear();
    selecting = 0;
    return true;
}

// Drops the selection in one of two ways. Without force, a selection that starts on a blocked cell
// stays and the result is false; otherwise the two reset events are sent around the clearing. With
// force it goes whatever its first cell is, and no event is sent.
bool gcProcess::ResetSelection(bool force) {
    gcCells& selected = lists[kSelected];
    if (selected.empty()) return false;
    const bool blocked = selected.front()->blocked != 0;
    if (blocked && !force) return false;
    if (!blocked && !force) dispatcher.Dispatch(GEEvent::kSelectionResetting);
    selected.clear();
    selecting = 0;
    if (!force) dispatcher.Dispatch(GEEvent::kSelectionReset);
    return true;
}

// With 12 filled cells of which 3 are open the result is 0.25. A level without filled cells
// returns early, which also avoids dividing by zero.
float gcProcess::GetProgress() const {
    if (lists[kFilled].empty()) return 1.0f;
    return static_cast<float>(lists[kFilledAndOpened].size()) / static_cast<float>(lists[kFilled].size());
}

// Picks at random among the filled cells that are neither opened nor blocked, without building a
// list: it counts them, draws an index and walks to it. With 3 candidates and a random number of 7
// the index is 7 % 3 = 1, so the second candidate is returned. Null means there is none, and that
// test must stay ahead of the remainder.
gcElement* gcProcess::PickHintCell() const {
    auto candidate = [](const gcElement* cell) { return cell->opened == 0 && cell->blocked == 0; };
    const auto count = static_cast<uint32_t>(std::count_if(lists[kFilled].begin(), lists[kFilled].end(), candidate));
    if (count == 0) return nullptr;
    uint32_t index = QOR::RandomNext() % count;
    for (gcElement* cell : lists[kFilled]) {
        if (!candidate(cell)) continue;
        if (index-- == 0) return cell;
    }
    return nullptr;
}

// A hint opens its cell through the history, like a move of the player, so undo can take it back.
// The cell is looked up again by its place, which gives a pointer that can be changed from a const
// reference.
bool gcProcess::OpenCellByHint(const gcElement& hinted) {
    gcElement* cell = FindCell(hinted.column, hinted.row);
    if (cell == nullptr) return false;
    history.Execute(new gcCommand_Open(GEElement::kSquare, gcCells{cell}, 0.0f, dispatcher));
    return true;
}

void gcProcess::PlayOnce(const gcCells& cells, std::string_view animation) {
    if (animation.empty()) return;
    effectBots.Add(new gcBot_ElementsEffect_Cell(1.0f, 0.0f, 0.0f, cells, settings->FindAnimation(animation)));
}

void gcProcess::SetBlockAll(bool flag, std::string_view animation) {
    for (gcElement* cell : lists[kAll]) cell->blocked = flag ? 1 : 0;
    PlayOnce(lists[kAll], animation);
}

// Cells are gathered for the animation whether they are being blocked or unblocked, so the effect
// plays in both cases. A pair given twice puts its cell in that list twice.
void gcProcess::SetBlockCells(bool flag, const std::vector<QOR::IntPair>& cells, std::string_view animation) {
    gcCells blocked;
    blocked.reserve(cells.size());
    for (const QOR::IntPair& pair : cells) {
        if (gcElement* cell = FindCell(pair.x, pair.y)) {
            cell->blocked = flag ? 1 : 0;
            blocked.push_back(cell);
        }
    }
    PlayOnce(blocked, animation);
}

gcProcess::List gcProcess::ParseCellSet(std::string_view word) {
    if (word == "filled") return kFilled;
    if (word == "filled_and_opened") return kFilledAndOpened;
    if (word == "selected") return kSelected;
    if (word == "cell") return kNamed;
    return kAll;
}

gcProcess::EffectKind gcProcess::ParseEffectKind(std::string_view word) {
    if (word == "line") return kLineEffect;
    if (word == "cell") return kCellEffect;
    return kRandomEffect;
}

GEElement::Type gcProcess::ParseElementType(std::string_view word) {
    return word == "cross" ? GEElement::kCross : GEElement::kSquare;
}

// The words needed depend on the kind and the set. A "line" on "filled" needs 3 + 2 + 1 = 6 words;
// a "random" on "cell" has its pairs in front of the numbers and needs 4 + 3 + 1 = 8. Too few
// words start nothing and give kFailed.
int32_t gcProcess::StartEffect(const std::vector<std::string>& words) {
    // kind, set, [cells], number 1, number 2, [number 3], animation
    if (words.size() < 3) return QOR::kFailed;
    const EffectKind kind = ParseEffectKind(words[1]);
    const List set = ParseCellSet(words[2]);
    size_t next = 3;
    gcCells named;
    if (set == kNamed) {
        if (words.size() <= next) return QOR::kFailed;
        // Pairs that name no cell are left out.
        for (const QOR::IntPair& pair : QOR::ParseIntPairList(words[next]))
            if (gcElement* cell = FindCell(pair.x, pair.y)) named.push_back(cell);
        ++next;
    }
    const size_t numbers = kind == kLineEffect ? 2 : 3;
    if (words.size() < next + numbers + 1) return QOR::kFailed;
    float number[3] = {};
    for (size_t i = 0; i < numbers; ++i) QOR::ParseFloat(number[i], words[next + i]);
    const G_ANIMATION* animation = settings->FindAnimation(words[next + numbers]);
    // kNamed is 4, one past the end of the four lists, so it must be sorted out before the set is
    // used as an index.
    const gcCells& cells = set == kNamed ? named : lists[static_cast<size_t>(set)];
    switch (kind) {
        case kLineEffect:
            effectBots.Add(new gcBot_ElementsEffect_Line(number[0], number[1], cells, animation));
            break;
        case kCellEffect:
            effectBots.Add(new gcBot_ElementsEffect_Cell(number[0], number[1], number[2], cells, animation));
            break;
        case kRandomEffect:
            // A list of the process is read again each round; a named list is the bot's own.
            if (set == kNamed) {
                effectBots.Add(new gcBot_ElementsEffect_Random(number[0], number[1], number[2], named, animation));
            } else {
                effectBots.Add(new gcBot_ElementsEffect_Random(number[0], number[1], number[2], &cells, animation));
            }
            break;
    }
    return QOR::kSuccess;
}

// Both bots get this process as their target. They sit in its own effectBots list, which Clear
// empties. A tool word is read when there are exactly six words; otherwise the tool is the square.
int32_t gcProcess::StartDrag(const std::vector<std::string>& words, bool apply) {
    // from pair, to pair, time, start delay, [tool word]
    if (words.size() < 5) return QOR::kFailed;
    QOR::IntPair from;
    QOR::IntPair to;
    QOR::ParseIntPair(from, words[1]);
    QOR::ParseIntPair(to, words[2]);
    float time = 0.0f;
    float delay = 0.0f;
    QOR::ParseFloat(time, words[3]);
    QOR::ParseFloat(delay, words[4]);
    const GEElement::Type tool = words.size() == 6 ? ParseElementType(words[5]) : GEElement::kSquare;
    if (apply) {
        effectBots.Add(new gcBot_ElementsFill(time, from, to, delay, this, tool));
    } else {
        effectBots.Add(new gcBot_ElementsSelection(time, from, to, delay, this, tool));
    }
    return QOR::kSuccess;
}

// The word count is part of each test, so a known command with too few words falls through to the
// last branch and fails like an unknown one. A "make_bonus" pair off the grid changes nothing but
// still succeeds.
int32_t gcProcess::ExecuteCommand(const std::vector<std::string>& words) {
    if (words.empty()) return QOR::kFailed;
    const std::string& word = words[0];
    if (word == "make_bonus" && words.size() > 1) {
        QOR::IntPair pair;
        QOR::ParseIntPair(pair, words[1]);
        if (gcElement* cell = FindCell(pair.x, pair.y)) cell->bonus = 1;
    } else if (word == "effect_start") {
        return StartEffect(words);
    } else if (word == "fill" || word == "selection") {
        return StartDrag(words, word == "fill");
    } else if (word == "effect_end") {
        // The bots are told to finish while they still exist; deleting them first would leave
        // nobody to get the message.
        effectBots.SendMessage(QC_BASE::kFinishNow, 0.0f, 0.0f, 0.0f, 0, 0);
        effectBots.DeleteAll();
    } else if (word == "undo") {
        history.Undo();
    } else if (word == "block" && words.size() > 2) {
        SetBlockCells(QOR::ToBool(words[2]), QOR::ParseIntPairList(words[1]), words.size() > 3 ? std::string_view(words[3]) : std::string_view());
    } else if (word == "is_block" && words.size() > 1) {
        SetBlockAll(QOR::ToBool(words[1]), words.size() > 2 ? std::string_view(words[2]) : std::string_view());
    } else if (word == "reset_selection") {
        ResetSelection(true);
    } else {
        return QOR::kFailed;
    }
    return QOR::kSuccess;
}

void gcProcess::OnLevelLoaded() { SetBlockAll(false); }

// Keeps the cells in the order they opened. Opened cells that aren't filled have no part in the
// progress and are left out.
void gcProcess::OnCellOpened(gcElement* cell) {
    if (cell != nullptr && cell->IsFilled()) lists[kFilledAndOpened].push_back(cell);
}

// Takes the cells of an undone move out of the opened list, so the progress falls again. Cells
// that were not in it, such as crosses, are passed over without effect.
void gcProcess::OnUndo(const gcCells* cells) {
    if (cells == nullptr) return;
    for (const gcElement* cell : *cells) std::erase(lists[kFilledAndOpened], cell);
}
