// libFuzzer target: every element of the input (the first 64) is read as a particle description,
// as the hint flight and the bonus effect read theirs. Each system takes its texture, emits for
// half a second and runs for two, is copied mid-flight, drawn and released. Run through
// tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <cstdint>

#include "engine/graphics/G_PARTICLES.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
constexpr size_t kDescriptions = 64;
constexpr int kFrames = 120;

void Run(G_PARTICLES& particles, QCFuzzStage& stage, int frames) {
    for (int i = 0; i < frames; ++i) {
        particles.system.Update();
        stage.DrawFrame([&particles] { particles.system.Draw(); });
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QCFuzzStage stage{"graphics", "gameplay"};
    stage.ReadXml(data, size, [&](pugi::xml_document& document) {
        for (pugi::xml_node node : QOR::Fuzz::Elements(document, kDescriptions)) {
            G_PARTICLES particles;
            particles.LoadFromXml(node);
            particles.AcquireTexture();
            particles.system.StartEmission(0.5f);
            Run(particles, stage, kFrames / 2);
            G_PARTICLES copy(particles);
            Run(copy, stage, kFrames / 2);
            Run(particles, stage, kFrames / 2);
            particles.ReleaseTexture();
        }
    });
    return 0;
}
