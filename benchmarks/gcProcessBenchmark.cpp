// Costs of the puzzle's per-move and per-frame work: the clues of a 50 x 50 grid, and one
// process update on a 25 x 25 board while a whole row opens.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "game/gameplay/gcClueModel.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcLevelSettings.h"
#include "game/gameplay/gcProcess.h"

namespace {
// Times only Build. The cells are raw pointers into owned, so owned has to stay alive for as long
// as the model works on them.
void ClueBuild50x50(benchmark::State& state) {
    std::vector<std::unique_ptr<gcElement>> owned;
    gcCells cells;
    for (int32_t r = 0; r < 50; ++r) {
        for (int32_t c = 0; c < 50; ++c) {
            // Gives three squares in every five cells, in short runs. Row 0 yields 0, 2, 4, 1, 3,
            // so square, square, cross, square, cross: runs of 2 and 1 repeating along the row.
            // The row term shifts the pattern from one row to the next.
            const auto type = ((c * 7 + r * 3) % 5) < 3 ? GEElement::kSquare : GEElement::kCross;
            owned.push_back(std::make_unique<gcElement>(type, r, c));
            cells.push_back(owned.back().get());
        }
    }
    QCEventDispatcher dispatcher;
    gcClueModel model(dispatcher);
    for (auto _ : state) {
        model.Build(&cells, 50, 50);
        // Keeps the compiler from discarding the built clues as an unused result.
        benchmark::DoNotOptimize(model.rowLines.data());
    }
}
BENCHMARK(ClueBuild50x50)->Unit(benchmark::kMicrosecond);

std::string Level25x25() {
    std::string text = R"(<level><settings elSize="20 20" grid="25 25" block="5 5" shiftBlock="0 0" position="512 384" )"
                       R"(bonuses="0"><block/><selection_yes/><selection_no/></settings><gElements>)";
    // One entry for each of the 25 x 25 = 625 cells. As 25 leaves 1 when divided by 3, the 101
    // cells step sideways by one per row and form diagonals.
    for (int32_t i = 0; i < 625; ++i) text += (i % 3 == 0) ? R"(<c type="101"/>)" : R"(<c type="100"/>)";
    return text + "</gElements></level>";
}

const char* kNumbers = R"(<numbers>
  <numbersLeft font="clue" font_color="FF000000" font_cross="FFFFFFFF" interval="16" shift_first="10 10"/>
  <numbersUp font="clue" font_color="FF000000" font_cross="FFFFFFFF" interval="16" shift_first="10 10"/>
</numbers>)";

void ProcessUpdateWithARowOpening(benchmark::State& state) {
    QCEventDispatcher dispatcher;
    gcLevelSettings settings;
    gcProcess process(settings, dispatcher);
    pugi::xml_document level;
    pugi::xml_document numbers;
    level.load_string(Level25x25().c_str());
    numbers.load_string(kNumbers);
    settings.Load(level.first_child().child("settings"), "benchmark");
    // Long enough that the row stays pending for the whole run.
    settings.effectSettings.SetFloat("open_delay", 1.0e6f);
    QOR::gHooks.frameTime = 1.0f / 60.0f;
    process.LoadLevel(level.first_child().child("gElements"), numbers.first_child(), "benchmark");
    // The order matters: a selection is begun at column 0, stretched to column 24 and then
    // applied, so one move covers all 25 cells of row 12. It happens before the timed loop, which
    // measures Update alone.
    process.BeginSelection(GEElement::kSquare, 0, 12, false);
    process.SelectTo(GEElement::kSquare, 24, 12, false);
    process.ApplySelection(GEElement::kSquare, false);
    for (auto _ : state) process.Update();
    // The frame time is global, so it is put back to zero for whatever runs next in the process.
    QOR::gHooks.frameTime = 0.0f;
}
BENCHMARK(ProcessUpdateWithARowOpening)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
