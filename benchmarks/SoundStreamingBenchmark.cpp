// CPU cost of the sound-streaming thread per second of music: a streamed stereo 48 kHz track
// plays on OpenAL Soft's null device while this thread runs the 10 ms streaming passes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QCSound.h"
#include "engine/platform/QCSoundManager.h"

namespace {
// The clock counts only the calling thread's CPU time, so sleeping and work done on other threads
// are left out.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void StreamingThreadCost(benchmark::State& state) {
    // The final 0 keeps a driver already chosen in the environment. It has to be set before the
    // device is opened.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Two steps up from this source file give the project's root.
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() /
                      "tests/fixtures/platform/tone_stereo_48000.ogg";
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto* manager = new QCSoundManager();
    if (manager->Open() != 1) {
        state.SkipWithError("no sound device");
        manager->Shutdown();
        return;
    }
    // Matches the 10 ms sleep between passes.
    QOR::gHooks.frameTime = 0.01f;
    QCSound* sound = manager->CreateSound(bytes.data(), bytes.size(), 1, false);
    double cpu = 0.0;
    double music = 0.0;
    for (auto _ : state) {
        sound->Play();
        const double start = ThreadCpuSeconds();
        // The track plays in real time, so one iteration lasts about as long as the music.
        while (sound->HasStarted()) {
            {
                // The lock covers only the update and is released before the sleep.
                std::lock_guard lock(QOR::gSoundLock);
                manager->UpdateSounds();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        cpu += ThreadCpuSeconds() - start;
        music += sound->GetTotalTime();
    }
    // For example, 0.02 s of CPU over 10 s of music gives 0.2 percent.
    state.counters["cpu_percent_of_core"] = 100.0 * cpu / music;
    manager->RemoveSound(sound);
    manager->Shutdown();
}
BENCHMARK(StreamingThreadCost)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
