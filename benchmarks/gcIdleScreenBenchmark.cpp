// The real game sitting still and moving, in its own loop on the real clock, beside the bare peer
// presenting a cleared frame every slot at 60 a second, in turns within one run. CPU is the whole
// process's, in % of one core:
// - the title where nothing moves and the largest shipped level between moves: goal under half
//   the bare peer, aiming at under 5% of a core;
// - the largest level with the pointer moving over the board, so that every frame changes:
//   reported beside the bare peer, with the heap calls of such a frame (the drivers' included)
//   beside the bare peer's for one buffer of as many quads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "benchmarks/bare/QORHeapCalls.h"
#include "benchmarks/bare/QORProcessFigures.h"
#include "benchmarks/support/QORBarePeerRun.h"
#include "benchmarks/support/QORSideBySide.h"
#include "engine/platform/QORClock.h"
#include "engine/shell/QORMainLoop.h"
#include "game/app/gcGame.h"
#include "tests/screens/gcScreenDriver.h"
#include "tests/support/QORInputInjection.h"
#include "tests/support/QORShippedLevels.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr double kTurnSeconds = 2.0;
constexpr int kTurns = 3;
constexpr double kGoalOfBare = 0.5;
constexpr double kGoalPercentOfCore = 5.0;

// Passes of the real loop for the seconds, each after `beforePass`; the CPU the process took.
double LoopCpuPercent(double seconds, const std::function<void()>& beforePass) {
    const Clock::time_point start = Clock::now();
    const double cpuStart = QOR::Bench::ProcessCpuSeconds();
    double wall = 0.0;
    while (wall < seconds) {
        if (beforePass) beforePass();
        QOR::RunOneFrame();
        wall = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return 100.0 * (QOR::Bench::ProcessCpuSeconds() - cpuStart) / wall;
}

// The game as the driver left it, now in the real loop on the real clock (the loop sleeps to
// its slots as the shipped game's does), in turns with the bare peer.
void AgainstBare(benchmark::State& state, const std::function<void()>& beforePass, double goal) {
    QOR::SetClock(nullptr);
    for (auto _ : state) {
        std::vector<double> game, bare;
        for (int turn = 0; turn < kTurns; ++turn) {
            const auto peer = QOR::Bench::RunIdleBarePeer(kTurnSeconds);
            if (peer.empty()) return state.SkipWithError("the bare peer did not run");
            bare.push_back(peer.at("cpu_percent"));
            // The loop catches up on the time the peer took before it is measured.
            LoopCpuPercent(0.5, beforePass);
            game.push_back(LoopCpuPercent(kTurnSeconds, beforePass));
        }
        QOR::Bench::ReportAgainstBare(state, "cpu_percent", game, bare, goal);
    }
}

// The largest shipped level started as the game starts a level, its start card passed.
bool PlayLargestLevel(gcScreenDriver& driver, benchmark::State& state) {
    const std::string level = QOR::Test::LargestShippedLevel().name;
    gcGame& game = driver.session.Game();
    if (level.empty() || !game.StartLevel(level)) return false;
    state.SetLabel(level);
    const auto startCard = [&] { return driver.IsShown("GP_Start"); };
    if (!driver.FramesUntil([&] { return startCard() || driver.IsShown("GP_Tutorial_Question"); })) return false;
    if (!startCard() && !(driver.DeclineTheTutorial() && driver.FramesUntil(startCard))) return false;
    driver.ClickControl("GP_Start", 1);
    return driver.FramesUntil([&] { return !driver.IsOpen("GP_Start") && !game.gameplay.paused; });
}

void BM_IdleTitleAgainstBare(benchmark::State& state) {
    gcScreenDriver driver;
    if (!driver.Start()) return state.SkipWithError("the title never came");
    AgainstBare(state, {}, kGoalOfBare);
    state.counters["cpu_percent_goal"] = kGoalPercentOfCore;
}
BENCHMARK(BM_IdleTitleAgainstBare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_IdleLargestLevelAgainstBare(benchmark::State& state) {
    gcScreenDriver driver;
    if (!driver.Start() || !PlayLargestLevel(driver, state)) return state.SkipWithError("the largest level is not in play");
    AgainstBare(state, {}, kGoalOfBare);
    state.counters["cpu_percent_goal"] = kGoalPercentOfCore;
}
BENCHMARK(BM_IdleLargestLevelAgainstBare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_PointerOverLargestLevelAgainstBare(benchmark::State& state) {
    gcScreenDriver driver;
    if (!driver.Start() || !PlayLargestLevel(driver, state)) return state.SkipWithError("the largest level is not in play");
    int step = 0;
    // Back and forth across the middle of the board, a few pixels a pass.
    const auto movePointer = [&] {
        const int x = 312 + (step < 100 ? step : 200 - step) * 4;
        step = (step + 1) % 200;
        QOR::InjectMouseMove(x, 384);
    };
    AgainstBare(state, movePointer, 0.0);
    int frames = 0;
    const std::function<void()> drawn = driver.session.afterDraw;
    driver.session.afterDraw = [&] {
        drawn();
        ++frames;
    };
    const uint64_t calls = QOR::Bench::HeapCalls();
    LoopCpuPercent(kTurnSeconds, movePointer);
    state.counters["heap_calls_per_frame"] = static_cast<double>(QOR::Bench::HeapCalls() - calls) / std::max(frames, 1);
}
BENCHMARK(BM_PointerOverLargestLevelAgainstBare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
