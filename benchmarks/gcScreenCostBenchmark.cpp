// The real game sitting still and moving, in its own loop on the real clock, beside the bare peer
// presenting a cleared frame every slot at 60 a second, in turns within one run. CPU is the whole
// process's, in % of one core:
// - the title where nothing moves and the largest shipped level between moves: goal under half
//   the bare peer, aiming at under 5% of a core;
// - the largest level with the pointer moving over the board, so that every frame changes:
//   reported beside the bare peer;
// - one frame of the largest level, presented and drawn to the last pixel: its time, and its heap
//   calls (the whole process's, the drivers' included) beside the bare peer's frame of as many
//   quads in one buffer drawn in one call (goal at most twice) and in as many calls as the frame
//   has draws, each with another picture; and what comparing such a frame with the last one
//   presented costs (goal well under 0.1 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "benchmarks/bare/QORHeapCalls.h"
#include "benchmarks/bare/QORProcessFigures.h"
#include "benchmarks/support/QORBarePeerRun.h"
#include "benchmarks/support/QORSideBySide.h"
#include "engine/platform/QCDrawList.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QORClock.h"
#include "engine/shell/QORMainLoop.h"
#include "game/app/gcGame.h"
#include "tests/screens/gcScreenDriver.h"
#include "tests/support/QCHeadlessEngine.h"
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
    return driver.FramesUntil([&] { return !driver.IsOpen("GP_Start") && !game.Gameplay().paused; });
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
}
BENCHMARK(BM_PointerOverLargestLevelAgainstBare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_LargestLevelFrameAgainstBare(benchmark::State& state) {
    constexpr int kFrames = 30;
    constexpr int kCompares = 2000;
    gcScreenDriver driver;
    if (!driver.Start() || !PlayLargestLevel(driver, state)) return state.SkipWithError("the largest level is not in play");
    // Each frame presented, as a changing one is.
    const auto presentedFrame = [&] {
        QOR::gRenderer->RedrawNextFrame();
        driver.Frames(1);
        QOR::Test::FinishRendering();
    };
    presentedFrame();
    const QCDrawList presented = *QOR::gRenderer->PresentedFrame();
    const int quads = presented.VertexCount() / 4;
    int draws = 0;
    for (const QCDrawList::Record& record : presented.Records())
        draws += record.call == QCDrawList::Call::Batch || record.call == QCDrawList::Call::Points;
    for (auto _ : state) {
        std::vector<double> gameMs, gameCalls, bareCalls, bareCallsInAsManyDraws;
        for (int turn = 0; turn < kTurns; ++turn) {
            const auto peer = QOR::Bench::RunQuadBarePeer(quads, kFrames);
            const auto split = QOR::Bench::RunQuadBarePeer(quads, kFrames, draws);
            if (peer.empty() || split.empty()) return state.SkipWithError("the bare peer did not run");
            bareCalls.push_back(peer.at("heap_calls_per_frame"));
            bareCallsInAsManyDraws.push_back(split.at("heap_calls_per_frame"));
            presentedFrame();
            const uint64_t calls = QOR::Bench::HeapCalls();
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < kFrames; ++i) presentedFrame();
            gameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFrames);
            gameCalls.push_back(static_cast<double>(QOR::Bench::HeapCalls() - calls) / kFrames);
        }
        state.counters["frame_ms"] = QOR::Bench::Median(gameMs);
        QOR::Bench::ReportAgainstBare(state, "heap_calls_per_frame", gameCalls, bareCalls, 2.0);
        // The driver takes memory for every draw that follows a change of picture.
        state.counters["bare_heap_calls_per_frame_in_as_many_draws"] = QOR::Bench::Median(bareCallsInAsManyDraws);
    }
    state.counters["draws"] = draws;
    // The list of a frame as it is compared at its end: equal to the one presented, to the last byte.
    const QCDrawList same = presented;
    int equal = 0;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kCompares; ++i) {
        equal += same == presented ? 1 : 0;
        benchmark::ClobberMemory();
    }
    state.counters["compare_us"] = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kCompares;
    state.counters["compare_us_goal"] = 100.0;
    state.counters["compares_equal"] = equal == kCompares ? 1 : 0;
    state.counters["quads"] = quads;
    state.counters["calls"] = static_cast<double>(presented.Records().size());
}
BENCHMARK(BM_LargestLevelFrameAgainstBare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
