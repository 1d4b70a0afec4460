// The CPU cost of the batching path per quad (recording device, nothing rasterised), and the
// frame time of 10,000 textured 32 x 32 quads on the headless OpenGL device; each also beside the
// bare peer doing the same without the engine: a loop writing the quads' vertices, one buffer of
// the quads drawn in one call. Goals: a frame at most 1.1 times the bare one, with at most twice
// its heap calls (the drivers' included); batching at most 1.3 times the bare loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "benchmarks/bare/QCBarePeer.h"
#include "benchmarks/bare/QORHeapCalls.h"
#include "benchmarks/support/QORBarePeerRun.h"
#include "benchmarks/support/QORSideBySide.h"
#include "engine/graphics/QCQuad.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"
#include "tests/support/QCHeadlessEngine.h"

namespace {
constexpr int kQuads = 10000;
constexpr int kRounds = 5;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The renderer on a recording device that keeps neither vertices nor states; the device.
QCRecordingDevice* InitQuietDevice(QCRenderer& renderer) {
    auto device = std::make_unique<QCRecordingDevice>();
    device->recordVertices = false;
    device->recordStates = false;
    QCRecordingDevice* kept = device.get();
    renderer.InitDevice(0.1f, 0.0f, std::move(device));
    return kept;
}

// Renderer::Draw alone: transform four vertices, append six indices, flush every 2048 quads.
void BM_DrawQuad(benchmark::State& state) {
    QCRenderer renderer;
    QCRecordingDevice* device = InitQuietDevice(renderer);
    QCQuad quad(renderer.CreateTexture(32, 32), nullptr);
    renderer.BeginFrame();
    for (auto _ : state) {
        renderer.Draw(quad.vertices, quad.texture, &quad.state, 4, quad.indices, 6);
        if (device->batches.size() > 64) {
            device->batches.clear();
        }
    }
    renderer.EndFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawQuad);

// A quad as the engine draws it: world transform of a two-level chain, model matrix, Draw.
void BM_DrawQuadWithTransform(benchmark::State& state) {
    QCRenderer renderer;
    QCRecordingDevice* device = InitQuietDevice(renderer);
    QS_TRANSFORM3 parent;
    parent.position = {300, 200, 0};
    parent.rotation.z = 0.3f;
    QS_TRANSFORM3 child;
    child.position = {10, 20, 0};
    child.parent = &parent;
    QCQuad quad(renderer.CreateTexture(32, 32), &child);
    renderer.BeginFrame();
    for (auto _ : state) {
        quad.Draw();
        if (device->batches.size() > 64) {
            device->batches.clear();
        }
    }
    renderer.EndFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawQuadWithTransform);

// One frame of 10,000 textured 32 x 32 quads on llvmpipe, presented without waiting. Each frame
// is presented though it repeats the last one, as after an expose.
void BM_FrameOfTenThousandQuads(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    QCAppWindow window;
    window.Create("benchmark");
    QCRenderer renderer;
    if (renderer.InitDevice(0.1f, 0.0f, &window) != 1) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    QCQuad quad(renderer.CreateTexture(32, 32), nullptr);
    for (auto _ : state) {
        renderer.RedrawNextFrame();
        renderer.BeginFrame();
        for (int i = 0; i < kQuads; ++i) {
            quad.DrawAt(static_cast<float>(i % 100) * 10.0f, static_cast<float>(i / 100) * 7.0f, 0.0f, 1.0f, 1.0f);
        }
        renderer.EndFrame();
    }
    state.counters["quads"] = kQuads;
}
BENCHMARK(BM_FrameOfTenThousandQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

// Renderer::Draw per quad and the bare loop writing the same vertices and indices, in turns, a
// frame of 10,000 quads at a time (only the quads are timed, not the frame's start and end).
void BM_DrawQuadAgainstBareLoop(benchmark::State& state) {
    constexpr int kFrames = 40;
    // Short turns, so many of them: the median shrugs off a turn the machine's other work upset.
    constexpr int kTurns = 15;
    QCRenderer renderer;
    QCRecordingDevice* device = InitQuietDevice(renderer);
    QCQuad quad(renderer.CreateTexture(32, 32), nullptr);
    std::vector<QS_VERTEX> vertices(kQuads * 4);
    std::vector<uint16_t> indices(kQuads * 6);
    QS_MATRIX model = renderer.model;
    // The loop must not know the matrix: the renderer does not either.
    benchmark::DoNotOptimize(model);
    for (auto _ : state) {
        std::vector<double> engine, bare;
        for (int turn = 0; turn < kTurns; ++turn) {
            double seconds = 0.0;
            for (int frame = 0; frame < kFrames; ++frame) {
                const Clock::time_point start = Clock::now();
                for (int i = 0; i < kQuads; ++i)
                    QOR::Bench::WriteQuad(model, quad.vertices, &vertices[i * 4], &indices[i * 6],
                                          static_cast<uint16_t>(i * 4 % 8192));
                benchmark::DoNotOptimize(vertices.data());
                seconds += Seconds(start);
            }
            bare.push_back(seconds * 1e9 / (kFrames * kQuads));
            seconds = 0.0;
            for (int frame = 0; frame < kFrames; ++frame) {
                renderer.BeginFrame();
                const Clock::time_point start = Clock::now();
                for (int i = 0; i < kQuads; ++i) renderer.Draw(quad.vertices, quad.texture, &quad.state, 4, quad.indices, 6);
                seconds += Seconds(start);
                renderer.EndFrame();
                device->batches.clear();
            }
            engine.push_back(seconds * 1e9 / (kFrames * kQuads));
        }
        QOR::Bench::ReportAgainstBare(state, "ns_per_quad", engine, bare, 1.3);
    }
}
BENCHMARK(BM_DrawQuadAgainstBareLoop)->Iterations(1)->Unit(benchmark::kSecond);

// The frame of 10,000 quads and the bare peer's one buffer of them, in turns: frame time with
// every frame drawn to the last pixel, and heap calls per frame of the whole process. Every frame
// is presented, as the bare peer presents its own.
void BM_FrameOfTenThousandQuadsAgainstBare(benchmark::State& state) {
    constexpr int kFrames = 40;
    QOR::Test::UseHeadlessDrivers();
    QCAppWindow window;
    window.Create("benchmark");
    QCRenderer renderer;
    if (renderer.InitDevice(0.1f, 0.0f, &window) != 1) return state.SkipWithError("no OpenGL device");
    QCQuad quad(renderer.CreateTexture(32, 32), nullptr);
    auto frame = [&] {
        renderer.RedrawNextFrame();
        renderer.BeginFrame();
        for (int i = 0; i < kQuads; ++i)
            quad.DrawAt(static_cast<float>(i % 100) * 10.0f, static_cast<float>(i / 100) * 7.0f, 0.0f, 1.0f, 1.0f);
        renderer.EndFrame();
    };
    for (auto _ : state) {
        std::vector<double> engineMs, bareMs, engineCalls, bareCalls;
        for (int round = 0; round < kRounds; ++round) {
            const auto peer = QOR::Bench::RunQuadBarePeer(kQuads, kFrames);
            if (peer.empty()) return state.SkipWithError("the bare peer did not run");
            bareMs.push_back(peer.at("frame_ms"));
            bareCalls.push_back(peer.at("heap_calls_per_frame"));
            for (int i = 0; i < 5; ++i) frame();
            QOR::Test::FinishRendering();
            const uint64_t calls = QOR::Bench::HeapCalls();
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < kFrames; ++i) frame();
            QOR::Test::FinishRendering();
            engineMs.push_back(Seconds(start) * 1000.0 / kFrames);
            engineCalls.push_back(static_cast<double>(QOR::Bench::HeapCalls() - calls) / kFrames);
        }
        QOR::Bench::ReportAgainstBare(state, "frame_ms", engineMs, bareMs, 1.1);
        QOR::Bench::ReportAgainstBare(state, "heap_calls_per_frame", engineCalls, bareCalls, 2.0);
    }
    state.counters["quads"] = kQuads;
}
BENCHMARK(BM_FrameOfTenThousandQuadsAgainstBare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
