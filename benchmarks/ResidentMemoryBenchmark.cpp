// Resident memory (VmRSS) of the real game on the shipped content, headless (OpenGL on llvmpipe,
// OpenAL's null device), each figure in a fresh process of its own:
// - at the title, once the first screen has finished its fade: goal at most 125 MB;
// - back on the packs screen after one level of each ordinary pack, each reached and won through
//   the screens as a player does (title, packs, levels, the level, its finish, back): at most
//   140 MB.
// Each figure is printed beside the goal.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>
#include <cstdio>
#include "engine/platform/QCRenderer.h"
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "game/app/gcCore.h"
#include "tests/screens/gcPlayDriver.h"
#include "tests/support/QCChildProcess.h"
#include "tests/support/QCHeadlessEngine.h"

namespace {
constexpr double kTitleGoalMb = 125.0;
constexpr double kAfterPacksGoalMb = 140.0;
constexpr const char* kTitleRun = "--resident-at-title";
constexpr const char* kPacksRun = "--resident-after-packs";
constexpr const char* kFigure = "resident_mb ";

std::string gProgram;

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// The figure on a line of its own, read by the parent.
int Report(bool reached) {
    if (!reached) return 1;
    if (getenv("MEMTRIM")) { std::fprintf(stderr, "DIAG before trim %.1f\n", ResidentMegabytes()); malloc_trim(0); }
    if (getenv("MEMDIAG")) {
        struct mallinfo2 m = mallinfo2();
        std::fprintf(stderr, "DIAG arena %.1f MB inuse %.1f MB mmap %.1f MB free %.1f MB\n", m.arena / 1048576.0, m.uordblks / 1048576.0, m.hblkhd / 1048576.0, m.fordblks / 1048576.0);
        std::ifstream r("/proc/self/smaps_rollup"); std::string l; while (std::getline(r, l)) std::fprintf(stderr, "DIAG %s\n", l.c_str());
        std::fprintf(stderr, "DIAG textures %zu\n", QOR::gRenderer->TextureCount());
        if (getenv("MEMDIAG_EXIT")) _exit(0);
    }
    std::printf("%s%.1f\n", kFigure, ResidentMegabytes());
    std::fflush(stdout);
    return 0;
}

// The screen up, and every window done with its opening or closing.
bool AtMenu(gcPlayDriver& driver, const char* screen) {
    return driver.FramesUntil([&] {
        if (!driver.IsShown(screen) || driver.IsOpen("Fade_Transition")) return false;
        for (const QCWindow* window : driver.session.Core().windows.OpenWindows())
            if (window->inTransition) return false;
        return true;
    });
}

// The pack's first level played to its win from the packs screen, and back to the packs screen.
bool PlayFirstLevel(gcPlayDriver& driver, QCPack& pack) {
    // As a player who has earned the stars finds it.
    pack.properties.SetBool("is_lock", false);
    pack.properties.SetBool("is_open", true);
    QCLevel& level = *pack.levels.LevelAt(0);
    level.properties.SetBool("is_open", true);
    driver.FindLoaded("Packs")->Refresh();
    driver.ClickItem(pack);
    if (!AtMenu(driver, "Levels")) return false;
    driver.ClickItem(level);
    if (!driver.FramesUntil([&] { return driver.IsShown("GP_Start") || driver.IsShown("GP_Tutorial_Question"); }))
        return false;
    if (driver.IsShown("GP_Tutorial_Question") && !driver.DeclineTheTutorial()) return false;
    if (!driver.FramesUntil([&] { return driver.IsShown("GP_Start") && !driver.IsOpen("Fade_Transition"); })) return false;
    driver.ClickControl("GP_Start", 1);
    if (!driver.FramesUntil([&] { return !driver.IsOpen("GP_Start"); })) return false;
    // The level file's path under Resources: the resource name's group and file.
    std::string file = level.properties.GetString("path");
    file.replace(file.find(' '), 1, "/");
    driver.SolveLevel(file);
    if (!driver.FramesPastTrophiesUntil([&] { return driver.IsShown("GP_Finish"); })) return false;
    driver.ClickControl("GP_Finish", 3);
    if (!AtMenu(driver, "Levels")) return false;
    driver.ClickControl("Sidebar", 5);
    return AtMenu(driver, "Packs");
}

int RunToTitle() {
    gcPlayDriver driver;
    const bool reached = driver.StartWithPlayer() && AtMenu(driver, "Title");
    driver.Frames(30);
    return Report(reached);
}

int RunThroughPacks() {
    gcPlayDriver driver;
    if (getenv("MEMFINISH")) { auto previous = driver.session.afterDraw; driver.session.afterDraw = [previous] { previous(); QOR::Test::FinishRendering(); }; }
    if (!driver.StartWithPlayer() || !AtMenu(driver, "Title")) return 1;
    driver.ClickControl("Title", 1);
    if (!AtMenu(driver, "Packs")) return 1;
    for (int round = 0; round < (getenv("MEMROUNDS") ? 2 : 1); ++round)
    for (QCPack& pack : driver.session.Core().packs.GetGroup(QCPackManager::kOrdinaryGroup)) {
        // Each level won costs no heart, but one left early would.
        if (!PlayFirstLevel(driver, pack)) {
            std::fprintf(stderr, "%s: its first level was not played through\n", pack.Name().c_str());
            return 1;
        }
        std::fprintf(stderr, "DIAG after %s %.1f MB\n", pack.Name().c_str(), ResidentMegabytes());
    }
    driver.Frames(30);
    return Report(true);
}

// A fresh process of this program for one figure; negative when it gave none.
double Measure(const char* run) {
    QCChildProcess child({gProgram, run});
    double figure = -1.0;
    for (std::string line; child.ReadLine(line);)
        if (line.rfind(kFigure, 0) == 0) figure = std::stod(line.substr(std::strlen(kFigure)));
    return child.Wait() == 0 ? figure : -1.0;
}

void BM_ResidentMemory(benchmark::State& state) {
    double title = 0.0, afterPacks = 0.0;
    for (auto _ : state) {
        title = Measure(kTitleRun);
        afterPacks = Measure(kPacksRun);
        if (title < 0.0 || afterPacks < 0.0) return state.SkipWithError("the game did not reach its screens");
    }
    state.counters["title_mb"] = title;
    state.counters["title_goal_mb"] = kTitleGoalMb;
    state.counters["after_each_pack_mb"] = afterPacks;
    state.counters["after_each_pack_goal_mb"] = kAfterPacksGoalMb;
}
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace

int main(int argc, char** argv) {
    // The children are this program again, wherever it was started from.
    gProgram = std::filesystem::read_symlink("/proc/self/exe").string();
    if (argc > 1 && std::strcmp(argv[1], kTitleRun) == 0) return RunToTitle();
    if (argc > 1 && std::strcmp(argv[1], kPacksRun) == 0) return RunThroughPacks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
