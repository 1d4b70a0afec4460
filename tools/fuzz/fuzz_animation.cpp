// libFuzzer target: every element of the input (the first 64) is read as an animation
// description, as cells, clue marks and effects read theirs. Each animation takes its texture,
// plays for two seconds at two frame rates, jumps to frames before and after its range, is copied
// and assigned mid-play and drawn. Run through tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <cstdint>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/G_ANIMATION.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
constexpr size_t kDescriptions = 64;
constexpr int kFrames = 60;

void Play(G_ANIMATION& animation, QCFuzzStage& stage, float frameTime) {
    QOR::gHooks.frameTime = frameTime;
    animation.playing = 1;
    for (int i = 0; i < kFrames; ++i) {
        animation.Update();
        stage.DrawFrame([&animation] { animation.Draw(); });
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QCFuzzStage stage{"graphics", "gameplay"};
    stage.ReadXml(data, size, [&](pugi::xml_document& document) {
        for (pugi::xml_node node : QOR::Fuzz::Elements(document, kDescriptions)) {
            G_ANIMATION animation;
            if (!animation.LoadFromXml(node)) continue;
            animation.AcquireTexture();
            animation.startDelay = 0.1f;
            Play(animation, stage, 1.0f / 60.0f);
            G_ANIMATION copy(animation);
            G_ANIMATION assigned;
            assigned = animation;
            Play(copy, stage, 1.0f / 30.0f);
            for (int32_t frame : {-1, animation.frameCount, INT32_MIN, INT32_MAX}) assigned.SetFrame(frame);
            Play(assigned, stage, 0.25f);
            animation.ReleaseTexture();
        }
    });
    return 0;
}
