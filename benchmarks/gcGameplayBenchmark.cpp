// The cost of one frame of a level in play: gcGameplay's Update and Draw of a 20 x 20 level half
// solved, with a run of cells being dragged.
// - On the recording device, through the renderer's batching, so that nothing is rasterised: the
//   CPU side. Target under 200 microseconds.
// - On the real engine headless (OpenGL on llvmpipe) with every decoration and control of the
//   fixture resources drawn, the frame presented: update, draw and rasterising, with the frame's
//   draw calls (the batches sent to GL) and the meshes handed to the renderer. Targets under 2 ms
//   and under 40 draw calls.
// A steady frame allocates nothing in either.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QCPropertyMap.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/QCFontManager.h"
#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "engine/services/QCPlayer.h"
#include "engine/services/QCPlayerManager.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGameplay.h"
#include "tests/support/QCAllocationProbe.h"
#include "tests/support/QCHeadlessEngine.h"

namespace {
namespace fs = std::filesystem;

constexpr int32_t kSide = 20;

// A picture of diagonal stripes: about half the cells are filled.
std::string Level20x20() {
    std::string text = R"(<level><settings elSize="20 20" grid="20 20" block="5 5" shiftBlock="0 0" position="560 400" )"
                       R"(bonuses="0"><block TEXTURE="gameplay block.png"/><selection_yes TEXTURE="gameplay selection_yes.png"/>)"
                       R"(<selection_no TEXTURE="gameplay selection_no.png"/></settings><gElements>)";
    for (int32_t r = 0; r < kSide; ++r)
        for (int32_t c = 0; c < kSide; ++c) text += ((c + r) % 4 < 2) ? R"(<c type="100"/>)" : R"(<c type="101"/>)";
    return text + "</gElements></level>";
}

// The play fixtures in a start folder of their own, a repository and the renderer on the
// recording device.
struct QS_BENCH_LEVEL {
    fs::path previous = fs::current_path();
    fs::path start;
    QCResourceManager resources;
    QCRenderer renderer;
    QCRecordingDevice* device = nullptr;
    QCFontManager fonts;

    QS_BENCH_LEVEL() {
        char name[] = "/tmp/qor-bench-XXXXXX";
        start = ::mkdtemp(name);
        const fs::path fixtures = QOR_FIXTURES_DIR;
        const fs::path folder = start / "Resources" / "gameplay";
        fs::create_directories(folder);
        fs::copy(fixtures / "gameplay" / "play" / "gameplay", folder, fs::copy_options::recursive);
        for (const char* picture : {"block.png", "selection_yes.png", "selection_no.png", "square.png", "cross.png",
                                    "clue_mark.png"})
            fs::copy_file(fixtures / "gameplay" / picture, folder / picture);
        for (const char* file : {"fixture_font.png", "fixture_font.xml", "spark.png"})
            fs::copy_file(fixtures / "graphics" / file, folder / file);
        std::ofstream(folder / "level20.xml") << Level20x20();
        fs::current_path(start);
        QOR::InitAppPaths();
        QOR::gResources = &resources;
        if (resources.MountGroup("gameplay") != 1) std::abort();
        auto owned = std::make_unique<QCRecordingDevice>();
        owned->recordVertices = false;
        owned->recordStates = false;
        device = owned.get();
        renderer.InitDevice(0.1f, 0.0f, std::move(owned));
        QOR::gRenderer = &renderer;
        pugi::xml_document list;
        list.load_string(R"(<fonts><font name="clue" texture="gameplay fixture_font.png" xml="gameplay fixture_font.xml"/></fonts>)");
        fonts.LoadFonts(list.first_child());
    }
    ~QS_BENCH_LEVEL() {
        fonts.ReleaseTextures();
        QOR::PurgeResources();
        QOR::gRenderer = nullptr;
        QOR::gResources = nullptr;
        fs::current_path(previous);
        fs::remove_all(start);
    }
};

// Heap allocations per frame over 100 steady frames.
template <typename Frame>
double AllocationsPerFrame(Frame& frame) {
    QCAllocationProbe probe;
    for (int i = 0; i < 100; ++i) frame();
    return static_cast<double>(probe.Count()) / 100.0;
}

void BM_GameplayFrame20x20(benchmark::State& state) {
    QS_BENCH_LEVEL bench;
    QOR::gHooks.frameTime = 1.0f / 60.0f;
    {
        QCEventDispatcher dispatcher;
        QCPlayerManager players;
        auto profile = std::make_unique<QCPlayer>();
        profile->items["error"] = 1000;
        players.current = players.AddPlayer(std::move(profile));
        QCPropertyMap resourceNames;
        for (const char* key : {"settings", "effects", "numbers", "ambient"})
            resourceNames.SetString(key, std::string("gameplay ") + key + ".xml");
        gcGameplay gameplay(gcGameplay::Setup{dispatcher, nullptr, nullptr, nullptr, &players, nullptr, &resourceNames,
                                              &bench.fonts, nullptr});
        gameplay.LoadSettings();
        gameplay.LoadEffects();
        if (!gameplay.LoadLevel("gameplay level20.xml")) {
            state.SkipWithError("the level did not load");
            return;
        }
        gameplay.AcquireResources();
        int64_t triangles = 0;
        auto frame = [&] {
            bench.renderer.BeginFrame();
            gameplay.Update();
            gameplay.Draw();
            bench.renderer.EndFrame();
            triangles = bench.device->TakePrimitiveCount();
        };
        // The upper half of the rows opened, one move per row, right and wrong cells alike.
        for (int32_t row = 0; row < kSide / 2; ++row) {
            gameplay.process.BeginSelection(GEElement::kSquare, 0, row, false);
            gameplay.process.SelectTo(GEElement::kSquare, kSide - 1, row, false);
            gameplay.process.ApplySelection(GEElement::kSquare, false);
        }
        for (int i = 0; i < 240; ++i) frame();
        // A run of the lower half being dragged.
        gameplay.process.BeginSelection(GEElement::kCross, 2, 14, false);
        gameplay.process.SelectTo(GEElement::kCross, 12, 14, false);
        if (gameplay.ended != 0 || gameplay.process.lists[gcProcess::kSelected].size() != 11) {
            state.SkipWithError("the level is not in play");
            return;
        }
        for (int i = 0; i < 10; ++i) frame();
        for (auto _ : state) frame();
        state.counters["allocations_per_frame"] = AllocationsPerFrame(frame);
        state.counters["opened"] = static_cast<double>(gameplay.process.lists[gcProcess::kFilledAndOpened].size());
        state.counters["triangles"] = static_cast<double>(triangles);
        gameplay.CloseLevel();
        gameplay.ReleaseResources();
    }
    QOR::gHooks.frameTime = 0.0f;
}
BENCHMARK(BM_GameplayFrame20x20)->Unit(benchmark::kMicrosecond);

// A 20 x 20 board of 20-pixel cells in blocks of five with 2-pixel gaps, for the decorations of
// the fixture resources.
std::string DecoratedLevel20x20() {
    std::string text = R"(<level><settings elSize="20 20" grid="20 20" block="5 5" shiftBlock="-2 -2" position="560 420" )"
                       R"(bonuses="0"><block TEXTURE="gameplay block.png"><SIZE>104 104</SIZE></block>)"
                       R"(<selection_yes TEXTURE="gameplay selection_yes.png"><SIZE>20 20</SIZE></selection_yes>)"
                       R"(<selection_no TEXTURE="gameplay selection_no.png"><SIZE>20 20</SIZE></selection_no></settings><gElements>)";
    for (int32_t r = 0; r < kSide; ++r)
        for (int32_t c = 0; c < kSide; ++c) text += ((c + r) % 4 < 2) ? R"(<c type="100"/>)" : R"(<c type="101"/>)";
    return text + "</gElements></level>";
}

// The fixture pictures and gameplay resources in a start folder of their own, mounted on the
// real engine.
struct QS_BENCH_SCREEN {
    static constexpr const char* kResources[][2] = {
        {"ambient", "ambient.xml"},         {"effects", "effects.xml"},           {"check_mode", "check_mode.xml"},
        {"hint_button", "hint_button.xml"}, {"pause_button", "pause_button.xml"}, {"store_button", "store_button.xml"},
        {"reset_selection", "reset_selection.xml"}, {"numbers", "numbers.xml"},   {"settings", "gameplay_settings.xml"}};

    fs::path previous = fs::current_path();
    fs::path start;
    QCFontManager fonts;
    QCPropertyMap resourceNames;

    QS_BENCH_SCREEN() {
        char name[] = "/tmp/qor-bench-XXXXXX";
        start = ::mkdtemp(name);
        const fs::path fixtures = QOR_FIXTURES_DIR;
        const fs::path folder = start / "Resources" / "gameplay";
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(fixtures / "gameplay"))
            if (entry.path().extension() == ".png") fs::copy_file(entry.path(), folder / entry.path().filename());
        for (const auto& [key, file] : kResources) {
            fs::copy_file(fixtures / "gameplay" / file, folder / file);
            resourceNames.SetString(key, std::string("gameplay ") + file);
        }
        for (const char* file : {"fixture_font.png", "fixture_font.xml"}) fs::copy_file(fixtures / "graphics" / file, folder / file);
        std::ofstream(folder / "level20.xml") << DecoratedLevel20x20();
        fs::current_path(start);
    }
    void Mount() {
        QOR::InitAppPaths();
        if (QOR::gResources->MountGroup("gameplay") != 1) std::abort();
        pugi::xml_document list;
        list.load_string(R"(<fonts><font name="clue" texture="gameplay fixture_font.png" xml="gameplay fixture_font.xml"/></fonts>)");
        fonts.LoadFonts(list.first_child());
    }
    ~QS_BENCH_SCREEN() {
        fonts.ReleaseTextures();
        fs::current_path(previous);
        fs::remove_all(start);
    }
};

void BM_LevelScreen20x20OnLlvmpipe(benchmark::State& state) {
    QS_BENCH_SCREEN bench;
    QCHeadlessEngine engine("level screen benchmark");
    QOR::Test::SetSwapInterval(0);
    bench.Mount();
    QCRenderer& renderer = *QOR::gRenderer;
    QOR::gHooks.frameTime = 1.0f / 60.0f;
    {
        QCEventDispatcher dispatcher;
        QCPlayerManager players;
        auto profile = std::make_unique<QCPlayer>();
        profile->items["error"] = 4;
        profile->items["hint_start"] = 2;
        players.current = players.AddPlayer(std::move(profile));
        gcGameplay gameplay(gcGameplay::Setup{dispatcher, nullptr, nullptr, nullptr, &players, nullptr,
                                              &bench.resourceNames, &bench.fonts, nullptr});
        gameplay.LoadSettings();
        gameplay.controls.LoadAll();
        gameplay.LoadEffects();
        if (!gameplay.LoadLevel("gameplay level20.xml")) {
            state.SkipWithError("the level did not load");
            return;
        }
        gameplay.AcquireResources();
        int32_t drawCalls = 0;
        int32_t meshes = 0;
        auto frame = [&] {
            renderer.BeginFrame();
            renderer.Clear();
            gameplay.Update();
            gameplay.Draw();
            meshes = renderer.drawCalls;
            renderer.EndFrame();
            drawCalls = renderer.flushes;
        };
        // The filled cells of every other row of the upper half opened right, one move each, and
        // three filled cells crossed out: three errors of four allowed, their marks shown and
        // the slots beyond the allowance locked.
        auto move = [&](GEElement::Type tool, int32_t column, int32_t row) {
            gameplay.process.BeginSelection(tool, column, row, false);
            gameplay.process.ApplySelection(tool, false);
        };
        for (int32_t row = 0; row < kSide / 2; row += 2)
            for (int32_t column = 0; column < kSide; ++column)
                if (gameplay.process.FindCell(column, row)->IsFilled()) move(GEElement::kSquare, column, row);
        for (int32_t column : {0, 3, 4}) move(GEElement::kCross, column, 1);
        for (int i = 0; i < 240; ++i) frame();
        // A run of the lower half being dragged: the highlight follows its end.
        gameplay.process.BeginSelection(GEElement::kCross, 2, 14, false);
        gameplay.process.SelectTo(GEElement::kCross, 12, 14, false);
        if (gameplay.ended != 0 || gameplay.process.lists[gcProcess::kSelected].size() != 11 ||
            gameplay.decor.errorPanel.shownMarks.empty() || gameplay.decor.highlight.shown == 0) {
            state.SkipWithError("the level is not in play");
            return;
        }
        for (int i = 0; i < 10; ++i) frame();
        for (auto _ : state) frame();
        state.counters["allocations_per_frame"] = AllocationsPerFrame(frame);
        state.counters["draw_calls"] = drawCalls;
        state.counters["meshes"] = meshes;
        state.counters["errors"] = gameplay.result.errors;
        gameplay.CloseLevel();
        gameplay.ReleaseResources();
    }
    QOR::gHooks.frameTime = 0.0f;
}
BENCHMARK(BM_LevelScreen20x20OnLlvmpipe)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
