// Resident memory (VmRSS) of the real game on the shipped content, headless (OpenGL on llvmpipe,
// OpenAL's null device), beside the bare peer program, each figure in a fresh process of its own
// and the four taken in turns within one run:
// - the game at the title, once the first screen has finished its fade: goal at most 125 MB;
// - the game back on the packs screen after one level of each ordinary pack, each reached and
//   won through the screens as a player does (title, packs, levels, the level, its finish, the
//   way back): goal at most 140 MB;
// - the bare peer presenting cleared frames at 60 a second, once past its first frames;
// - the bare peer drawing one textured quad a frame: its first draw compiles a shader, which
//   brings in the compiler's code and working memory that the cleared-frame peer never touches,
//   so that figure is the floor of any program that draws a picture on this renderer. More
//   draws a frame are no floor: the software renderer's queued frames grow the peer's heap,
//   which it never trims.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "benchmarks/bare/QORProcessFigures.h"
#include "benchmarks/support/QORBarePeerRun.h"
#include "benchmarks/support/QORSideBySide.h"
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
constexpr int kTurns = 3;
constexpr double kBareSeconds = 0.5;
constexpr const char* kTitleRun = "--resident-at-title";
constexpr const char* kPacksRun = "--resident-after-packs";
constexpr const char* kFigure = "resident_mb ";

std::string gProgram;

// The figure on a line of its own, read by the parent.
int Report(bool reached) {
    if (!reached) return 1;
    std::printf("%s%.2f\n", kFigure, QOR::Bench::ResidentMegabytes());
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
    if (!driver.StartWithPlayer() || !AtMenu(driver, "Title")) return 1;
    driver.ClickControl("Title", 1);
    if (!AtMenu(driver, "Packs")) return 1;
    for (QCPack& pack : driver.session.Core().packs.GetGroup(QCPackManager::kOrdinaryGroup)) {
        if (!PlayFirstLevel(driver, pack)) {
            std::fprintf(stderr, "%s: its first level was not played through\n", pack.Name().c_str());
            return 1;
        }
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
    std::vector<double> title, afterPacks, bare, bareDrawing;
    for (auto _ : state) {
        for (int turn = 0; turn < kTurns; ++turn) {
            title.push_back(Measure(kTitleRun));
            bare.push_back(QOR::Bench::RunIdleBarePeer(kBareSeconds)["resident_mb"]);
            afterPacks.push_back(Measure(kPacksRun));
            bareDrawing.push_back(QOR::Bench::RunQuadBarePeer(1, 1)["resident_mb"]);
            if (title.back() < 0.0 || afterPacks.back() < 0.0) return state.SkipWithError("the game did not reach its screens");
            if (bare.back() <= 0.0 || bareDrawing.back() <= 0.0) return state.SkipWithError("the bare peer did not run");
        }
    }
    QOR::Bench::ReportAgainstBare(state, "title_mb", title, bare, 0.0);
    state.counters["title_goal_mb"] = kTitleGoalMb;
    QOR::Bench::ReportAgainstBare(state, "after_each_pack_mb", afterPacks, bare, 0.0);
    state.counters["after_each_pack_goal_mb"] = kAfterPacksGoalMb;
    state.counters["bare_drawing_one_quad_mb"] = QOR::Bench::Median(bareDrawing);
}
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace

int main(int argc, char** argv) {
    // The children are this program again, wherever it was started from.
    gProgram = std::filesystem::read_symlink("/proc/self/exe").string();
    if (argc > 1 && std::strcmp(argv[1], kTitleRun) == 0) return RunToTitle();
    if (argc > 1 && std::strcmp(argv[1], kPacksRun) == 0) return RunThroughPacks();
    // The game's children and the bare peer on the same window and sound drivers.
    QOR::Test::UseHeadlessDrivers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
