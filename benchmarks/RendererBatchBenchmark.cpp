// The CPU cost of the batching path per quad (recording device, nothing rasterised), and the
// frame time of 10,000 textured 32 x 32 quads on the headless OpenGL device.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/graphics/QCQuad.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"

namespace {
constexpr int kQuads = 10000;

std::unique_ptr<QCRecordingDevice> QuietDevice() {
    auto device = std::make_unique<QCRecordingDevice>();
    device->recordVertices = false;
    device->recordStates = false;
    return device;
}

// Renderer::Draw alone: transform four vertices, append six indices, flush every 2048 quads.
void BM_DrawQuad(benchmark::State& state) {
    QCRenderer renderer;
    QCRecordingDevice* device = nullptr;
    {
        auto owned = QuietDevice();
        device = owned.get();
        renderer.InitDevice(0.1f, 0.0f, std::move(owned));
    }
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
    QCRecordingDevice* device = nullptr;
    {
        auto owned = QuietDevice();
        device = owned.get();
        renderer.InitDevice(0.1f, 0.0f, std::move(owned));
    }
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

// One frame of 10,000 textured 32 x 32 quads on llvmpipe, presented without waiting.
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
        renderer.BeginFrame();
        for (int i = 0; i < kQuads; ++i) {
            quad.DrawAt(static_cast<float>(i % 100) * 10.0f, static_cast<float>(i / 100) * 7.0f, 0.0f, 1.0f, 1.0f);
        }
        renderer.EndFrame();
    }
    state.counters["quads"] = kQuads;
}
BENCHMARK(BM_FrameOfTenThousandQuads)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
