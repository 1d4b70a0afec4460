// The real game on the shipped content, headless (OpenGL on llvmpipe), stepped by a manual clock:
// - a frame of the largest shipped level in play (update, draw and present), reached from the title
//   as a player reaches it, with its draw calls and heap requests: targets under 2 ms, under 40
//   draw calls, none;
// - a frame of the menu screens with every bar open, likewise: no heap request;
// - resident memory over 200 loads and unloads of levels: at most 5% above the first load.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "benchmarks/bare/QORProcessFigures.h"
#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/platform/QCRenderer.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcPlayer.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGameplay.h"
#include "tests/screens/gcScreenDriver.h"
#include "tests/support/QCAllocationProbe.h"
#include "tests/support/QCHeadlessEngine.h"
#include "tests/support/QORShippedLevels.h"

namespace {
struct LevelFile {
    std::string name;
    int64_t cells = 0;
    int64_t filled = 0;
};

// Every shipped level with its board size and filled cells.
std::vector<LevelFile> ShippedLevels() {
    std::vector<LevelFile> levels;
    for (const QOR::Test::QS_SHIPPED_LEVEL& shipped : QOR::Test::ShippedLevels()) {
        pugi::xml_document document;
        if (!document.load_file(shipped.file.c_str())) continue;
        const pugi::xml_node level = document.child("level");
        int columns = 0, rows = 0;
        if (std::sscanf(level.child("settings").attribute("grid").as_string(), "%d %d", &columns, &rows) != 2) continue;
        LevelFile entry{shipped.name, columns * rows, 0};
        for (pugi::xml_node cell : level.child("gElements").children("c")) entry.filled += cell.attribute("type").as_int() == 100;
        levels.push_back(entry);
    }
    return levels;
}

// The game started and past its loading screen; the title up.
bool StartGame(gcScreenDriver& driver, benchmark::State& state) {
    if (!driver.Start()) {
        state.SkipWithError("the game did not start");
        return false;
    }
    QOR::Test::SetSwapInterval(0);
    return true;
}

// A level started and its start card passed: in play.
bool PlayLevel(gcScreenDriver& driver, const std::string& name) {
    gcGame& game = driver.session.Game();
    if (!game.StartLevel(name)) return false;
    // A new player's first level asks first whether to play the tutorial.
    if (!driver.FramesUntil([&] { return driver.IsShown("GP_Start") || driver.IsShown("GP_Tutorial_Question"); }))
        return false;
    if (driver.IsShown("GP_Tutorial_Question") && !driver.DeclineTheTutorial()) return false;
    if (!driver.FramesUntil([&] { return driver.IsShown("GP_Start"); })) return false;
    driver.ClickControl("GP_Start", 1);
    return driver.FramesUntil([&] { return !driver.IsOpen("GP_Start") && !game.gameplay.paused; });
}

// The level reached as a player reaches it, the pack and the level open as the player's earlier
// wins left them: Play on the title, the pack's tile, the page of the level turned by the arrow,
// the level's tile, the start card.
bool PlayFromTheTitle(gcScreenDriver& driver, const std::string& name) {
    QCPack* pack = driver.session.Core().packs.FindPack(name.substr(0, name.find('.')), QCPackManager::kOrdinaryGroup);
    QCLevel* level = pack ? pack->FindLevel(name) : nullptr;
    if (!level || !pack->gui || !level->gui) return false;
    pack->properties.SetBool("is_open", true);
    level->properties.SetBool("is_open", true);
    driver.ClickControl("Title", 1);
    if (!driver.FramesUntil([&] { return driver.IsShown("Packs") && !driver.IsOpen("Fade_Transition"); })) return false;
    driver.Click(*pack->gui->root);
    if (!driver.FramesUntil([&] { return driver.IsShown("Levels") && !driver.IsOpen("Packs"); })) return false;
    QCLevelPages& grid = pack->levels;
    const auto found = std::find(grid.items.begin(), grid.items.end(), level);
    const int32_t page = grid.itemsPerPage > 0 ? static_cast<int32_t>(found - grid.items.begin()) / grid.itemsPerPage : 0;
    auto* pageNumber = dynamic_cast<QCGUI_PageNumber*>(driver.Control("Levels", 7));
    while (grid.currentPage < page) {
        if (!pageNumber || !pageNumber->pagination.next) return false;
        const int32_t before = grid.currentPage;
        driver.Click(*pageNumber->pagination.next);
        if (!driver.FramesUntil([&] { return grid.currentPage != before; })) return false;
    }
    driver.Click(*level->gui->root);
    gcGame& game = driver.session.Game();
    // The start card opens behind the fade, which takes every press until it has closed.
    if (!driver.FramesUntil([&] {
            return game.gameplay.loaded != 0 && driver.IsShown("GP_Start") && !driver.IsOpen("Fade_Transition");
        }))
        return false;
    driver.ClickControl("GP_Start", 1);
    return driver.FramesUntil([&] { return !driver.IsOpen("GP_Start") && !game.gameplay.paused; });
}

// Frames with the figures the targets name.
void MeasureFrames(gcScreenDriver& driver, benchmark::State& state) {
    driver.Frames(60);
    for (auto _ : state) driver.Frames(1);
    state.counters["draw_calls"] = QOR::gRenderer->flushes;
    state.counters["meshes"] = QOR::gRenderer->drawCalls;
    QCAllocationProbe probe;
    driver.Frames(100);
    state.counters["allocations_in_100_frames"] = static_cast<double>(probe.Count());
    // The timed frames leave the drawing of their pixels to the software renderer, which skips a
    // frame nobody presents; here each frame is drawn to the last pixel, as a window shows it.
    constexpr int kRendered = 30;
    QOR::Test::FinishRendering();
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < kRendered; ++i) {
        driver.Frames(1);
        QOR::Test::FinishRendering();
    }
    state.counters["rendered_frame_us"] =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count() / kRendered;
}

void BM_LargestShippedLevelFrame(benchmark::State& state) {
    std::vector<LevelFile> levels = ShippedLevels();
    if (levels.empty()) return state.SkipWithError("no shipped level");
    const LevelFile largest = *std::max_element(levels.begin(), levels.end(), [](const LevelFile& a, const LevelFile& b) {
        return a.cells != b.cells ? a.cells < b.cells : a.filled < b.filled;
    });
    gcScreenDriver driver;
    if (!StartGame(driver, state)) return;
    if (!PlayFromTheTitle(driver, largest.name)) return state.SkipWithError("the largest level is not in play");
    // Half of its filled cells opened, one move each, as a player halfway through has it.
    gcGameplay& gameplay = driver.session.Game().gameplay;
    int64_t opened = 0;
    for (int32_t row = 0; row < 30; ++row)
        for (int32_t column = 0; column < 30; ++column) {
            const gcElement* cell = gameplay.process.FindCell(column, row);
            if (!cell || !cell->IsFilled() || opened * 2 >= largest.filled) continue;
            gameplay.process.BeginSelection(GEElement::kSquare, column, row, false);
            gameplay.process.ApplySelection(GEElement::kSquare, false);
            ++opened;
        }
    if (gameplay.ended != 0) return state.SkipWithError("the level ended");
    state.SetLabel(largest.name);
    state.counters["cells"] = static_cast<double>(largest.cells);
    state.counters["opened"] = static_cast<double>(opened);
    MeasureFrames(driver, state);
}
BENCHMARK(BM_LargestShippedLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_MenuFrameEveryBarOpen(benchmark::State& state) {
    gcScreenDriver driver;
    if (!StartGame(driver, state)) return;
    driver.ClickControl("Title", 1);
    const bool bars = driver.FramesUntil([&] {
        return driver.IsShown("Heart") && driver.IsShown("Sumie") && driver.IsShown("Sidebar") && driver.IsOpen("Back") &&
               !driver.IsOpen("Fade_Transition");
    });
    if (!bars) return state.SkipWithError("the menu bars never came");
    MeasureFrames(driver, state);
}
BENCHMARK(BM_MenuFrameEveryBarOpen)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_ResidentMemoryOver200Levels(benchmark::State& state) {
    // The tutorial's levels ask first whether to play the tutorial.
    std::vector<LevelFile> levels = ShippedLevels();
    std::erase_if(levels, [](const LevelFile& level) { return level.name.rfind("tutorial", 0) == 0; });
    if (levels.empty()) return state.SkipWithError("no shipped level");
    gcScreenDriver driver;
    if (!StartGame(driver, state)) return;
    // No frame is looked at: the software renderer's work would only slow the loads down.
    QOR::Test::RasteriseCornerOnly(64, 48);
    gcGame& game = driver.session.Game();
    for (auto _ : state) {
        double first = 0.0, everyLevelOnce = 0.0, last = 0.0;
        for (int i = 0; i < 200; ++i) {
            const std::string& name = levels[i % levels.size()].name;
            // Each level left early costs a heart; the hearts are not what is measured.
            game.CurrentPlayer()->hearts.count = 5;
            if (!PlayLevel(driver, name)) return state.SkipWithError((name + " did not start").c_str());
            driver.Frames(2);
            game.ShowLevels(true);
            if (!driver.FramesUntil([&] { return !game.gameplay.loaded && driver.IsShown("Sidebar"); }))
                return state.SkipWithError((name + " did not close").c_str());
            driver.Frames(2);
            last = QOR::Bench::ResidentMegabytes();
            if (i == 0) first = last;
            if (i + 1 == static_cast<int>(levels.size())) everyLevelOnce = last;
        }
        state.counters["first_load_mb"] = first;
        state.counters["after_200_mb"] = last;
        state.counters["growth_percent"] = 100.0 * (last - first) / first;
        // What the first sight of each pack's pictures and boards costs is not growth: from the
        // end of the first round on, memory must stay flat.
        state.counters["every_level_once_mb"] = everyLevelOnce;
        state.counters["growth_after_every_level_once_percent"] = 100.0 * (last - everyLevelOnce) / everyLevelOnce;
    }
}
BENCHMARK(BM_ResidentMemoryOver200Levels)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace

BENCHMARK_MAIN();
