// CPU time of an idle main loop capped at 60 updates and 60 draws per second, for 5 s of wall
// time. The loop must sleep, not spin: the target is under 5% of one core.
#include <benchmark/benchmark.h>

#include <chrono>

#include "benchmarks/bare/QORProcessFigures.h"
#include "engine/core/QORResult.h"
#include "engine/shell/QORMainLoop.h"
#include "tests/support/QCHeadlessEngine.h"

namespace {
void IdleCappedLoop(benchmark::State& state) {
    QCHeadlessEngine engine("idle loop");
    QS_APP_SETTINGS& settings = engine.Settings();
    settings.updateCap = 60;
    settings.drawCap = 60;
    QOR::gFrameTimer->maxDeltaSeconds = 1.0f / 30.0f;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double cpuStart = QOR::Bench::ProcessCpuSeconds();
        settings.running = true;
        engine.onDraw = [&] {
            if (std::chrono::steady_clock::now() - start >= std::chrono::seconds(5)) settings.running = false;
        };
        while (QOR::RunOneFrame() == QOR::kSuccess) {
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["cpu_percent_of_core"] = 100.0 * (QOR::Bench::ProcessCpuSeconds() - cpuStart) / wall;
        state.counters["draws_per_second"] = settings.drawsPerSecond;
        state.counters["updates_per_second"] = settings.updatesPerSecond;
    }
}
BENCHMARK(IdleCappedLoop)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace

BENCHMARK_MAIN();
