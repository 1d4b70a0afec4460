// The CPU cost of one frame of the window manager: Update and Draw of 10 open windows of 50
// widgets each (40 buttons and 10 labels), through the renderer's batching onto the recording
// device, so that nothing is rasterised. The target is under 1 ms per frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QCWindow_Simple.h"
#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QS_APP_PATHS.h"

namespace {
namespace fs = std::filesystem;

constexpr int kWindows = 10;
constexpr int kButtons = 40;
constexpr int kLabels = 10;

// Window 3 is named "W3" and sits on layer 3. Buttons stand ten to a row, 100 apart from x = -450,
// with rows 60 apart from y = -300: button i = 23 is in column 3 of row 2, at (-150, -180). Button
// IDs are 1 to 40 and label IDs 100 to 109, so they stay distinct as long as there are fewer than
// 100 buttons.
std::string Description(int index) {
    std::string xml = "<window _type=\"BENCH\" _name=\"W" + std::to_string(index) +
                      "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" layer=\"" + std::to_string(index) +
                      "\"><GUI>";
    for (int i = 0; i < kButtons; ++i)
        xml += "<BUTTON5 ID=\"" + std::to_string(i + 1) + "\" TEXTURE=\"strip5.png\"><POSITION>" +
               std::to_string(-450 + 100 * (i % 10)) + " " + std::to_string(-300 + 60 * (i / 10)) + "</POSITION></BUTTON5>";
    for (int i = 0; i < kLabels; ++i)
        xml += "<WLABEL ID=\"" + std::to_string(100 + i) +
               "\" FONT=\"fixture_font.xml\" FONT_TEXTURE=\"fixture_font.png\" TEXT=\"Level " + std::to_string(i) +
               " of 10\" HOT_SPOT=\"3\"><POSITION>" + std::to_string(-450 + 90 * i) + " 200</POSITION></WLABEL>";
    return xml + "</GUI></window>";
}

// Positions are computed only after the description is loaded, since the widgets come from it.
QCWindow* CreateSimple(const pugi::xml_document& description) {
    QCWindow* window = new QCWindow_Simple;
    window->LoadFromXml(description.document_element());
    window->ComputePositions();
    return window;
}

// A start folder with the descriptions and the fixtures' pictures, mounted as the main table.
struct QS_BENCH_SCREEN {
    // Taken as a member initialiser, so it holds the folder from before the constructor body moves
    // elsewhere; the destructor goes back to it.
    fs::path previous = fs::current_path();
    fs::path start;
    QCResourceManager resources;
    QCRenderer renderer;
    // Not owned: the renderer owns the device, and this pointer is valid only while the renderer
    // keeps it.
    QCRecordingDevice* device = nullptr;

    QS_BENCH_SCREEN() {
        char name[] = "/tmp/qor-bench-XXXXXX";
        start = ::mkdtemp(name);
        const fs::path folder = start / "Resources";
        fs::create_directories(folder);
        const fs::path fixtures = QOR_FIXTURES_DIR;
        fs::copy_file(fixtures / "gui" / "windows" / "strip5.png", folder / "strip5.png");
        for (const char* font : {"fixture_font.xml", "fixture_font.png"}) fs::copy_file(fixtures / "graphics" / font, folder / font);
        // The scene list names one description file per window, w0.xml to w9.xml, and LoadScenes
        // creates the windows from it.
        std::string scenes = "<scenes>";
        for (int i = 0; i < kWindows; ++i) {
            const std::string file = "w" + std::to_string(i) + ".xml";
            std::ofstream(folder / file) << Description(i);
            scenes += "<w file=\"" + file + "\"/>";
        }
        std::ofstream(folder / "scenes.xml") << scenes << "</scenes>";
        fs::current_path(start);
        QOR::InitAppPaths();
        QOR::gResources = &resources;
        if (QOR::MountRepository("") != 1) std::abort();
        auto owned = std::make_unique<QCRecordingDevice>();
        owned->recordVertices = false;
        owned->recordStates = false;
        // The plain pointer has to be taken before the move below, which leaves the owning one
        // empty.
        device = owned.get();
        renderer.InitDevice(0.1f, 0.0f, std::move(owned));
        QOR::gRenderer = &renderer;
    }
    ~QS_BENCH_SCREEN() {
        // The globals are cleared before the members they point to are destroyed. The old folder
        // is restored before the temporary one is deleted, so the process is not left in a folder
        // that no longer exists.
        QOR::gRenderer = nullptr;
        QOR::gResources = nullptr;
        fs::current_path(previous);
        fs::remove_all(start);
    }
};

void BM_WindowManagerFrame(benchmark::State& state) {
    QS_BENCH_SCREEN screen;
    // No main loop runs here to set the frame time, so a step of 1/60 s is set by hand.
    QOR::gHooks.frameTime = 1.0f / 60.0f;
    {
        // The inner block ends the manager's life before the frame time is reset and the screen is
        // torn down.
        QCWindowManager manager(nullptr);
        // Nothing here registers a creator for the type BENCH, so the windows are made by the
        // fallback.
        manager.SetFallbackCreator(CreateSimple);
        // The count is checked as well, because a partly loaded scene would give a figure that
        // looks good but measures less work.
        if (!manager.LoadScenes("scenes.xml") || manager.loaded.size() != kWindows) {
            state.SkipWithError("the windows were not created");
            return;
        }
        for (QCWindow* window : manager.loaded) manager.Open(window->name, false);
        int64_t triangles = 0;
        // The warm-up and the timed loop share this frame, so both do the same work.
        auto frame = [&] {
            screen.renderer.BeginFrame();
            manager.Update();
            manager.Draw();
            screen.renderer.EndFrame();
            // Read after EndFrame so that batches sent at the end of the frame are counted. Each
            // frame overwrites the value, leaving the last frame's number for the report.
            triangles = screen.device->TakePrimitiveCount();
        };
        // The openings end in the first frames.
        for (int i = 0; i < 5; ++i) frame();
        // Checked after the warm-up, so that the loop is known to start with the full set of
        // windows open.
        if (manager.open.size() != kWindows) {
            state.SkipWithError("the windows did not open");
            return;
        }
        for (auto _ : state) frame();
        state.counters["windows"] = kWindows;
        // 10 windows of 40 buttons and 10 labels make 500 widgets per frame.
        state.counters["widgets"] = kWindows * (kButtons + kLabels);
        state.counters["triangles"] = double(triangles);  // what a frame hands to the device
        // The windows let go of their resources while the manager, the renderer and the repository
        // still exist.
        for (QCWindow* window : manager.loaded) window->ReleaseResources();
    }
    QOR::gHooks.frameTime = 0.0f;
}
BENCHMARK(BM_WindowManagerFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
