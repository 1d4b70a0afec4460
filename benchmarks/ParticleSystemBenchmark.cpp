// Update and draw cost of a full particle system (8096 particles) on the recording device.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/QC_PARTICLE_SYSTEM_EX.h"
#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"

namespace {
// A system kept full: particles live far longer than the run and one is emitted per update.
void Fill(QC_PARTICLE_SYSTEM& system) {
    // One emission per update follows from the rates: 1e6 per second times a step of 1e-6 s.
    // Filling 8096 places therefore ages the oldest particle by only about 0.008 s.
    system.particleTemplate.lifetime = 1e6f;
    system.SetFrequency(1e6f);
    system.spreadAngle = 3.1415927f;
    system.areaRadius = 50.0f;
    system.StartEmission(0.0f);
    QOR::gHooks.frameTime = 1e-6f;
    while (system.liveCount < system.maxCount) system.Update();
}

void BM_ParticleUpdate(benchmark::State& state) {
    QC_PARTICLE_SYSTEM_EX system(nullptr);
    system.radial = 5.0f;
    system.tangential = 5.0f;
    Fill(system);
    // The update is timed with an ordinary 1/60 s step. A lifetime of 1e6 s is about 60 million
    // such steps, so the count stays full during the run.
    QOR::gHooks.frameTime = 1.0f / 60.0f;
    for (auto _ : state) {
        system.Update();
        benchmark::DoNotOptimize(system.LiveHead());
    }
    state.counters["particles"] = system.liveCount;
}
BENCHMARK(BM_ParticleUpdate)->Unit(benchmark::kMicrosecond);

void BM_ParticleDraw(benchmark::State& state) {
    QCRenderer renderer;
    auto device = std::make_unique<QCRecordingDevice>();
    // Recording is switched off so that the timing is of the drawing path and not of the
    // recorder's storage.
    device->recordVertices = false;
    device->recordStates = false;
    renderer.InitDevice(0.1f, 0.0f, std::move(device));
    QOR::gRenderer = &renderer;
    QC_PARTICLE_SYSTEM system(renderer.defaultTexture);
    Fill(system);
    // The system is not updated between frames, so each pass draws the same particles.
    for (auto _ : state) {
        renderer.BeginFrame();
        system.Draw();
        renderer.EndFrame();
    }
    state.counters["particles"] = system.liveCount;
    QOR::gRenderer = nullptr;
}
BENCHMARK(BM_ParticleDraw)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
