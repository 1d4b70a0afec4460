// libFuzzer target: every element of the input (the first 64) is read as a picture description,
// as windows, levels and effects read theirs. Each picture takes its texture, is copied and
// assigned, placed at every hot spot, mapped texel for pixel, hit-tested, drawn and released.
// Run through tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <cstdint>

#include "engine/graphics/G_SPRITE.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
constexpr size_t kDescriptions = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QCFuzzStage stage{"graphics", "gameplay"};
    stage.ReadXml(data, size, [&](pugi::xml_document& document) {
        for (pugi::xml_node node : QOR::Fuzz::Elements(document, kDescriptions)) {
            G_SPRITE sprite;
            if (!sprite.LoadFromXml(node)) continue;
            sprite.AcquireTexture();
            G_SPRITE copy(sprite);
            G_SPRITE assigned;
            assigned = copy;
            stage.DrawFrame([&] {
                for (int32_t spot = 0; spot < 9; ++spot) {
                    sprite.SetHotSpot(spot, 1.5f, -2.0f);
                    sprite.Draw();
                }
                copy.MapTexelsToSize();
                copy.Draw();
                assigned.Draw();
            });
            sprite.IsMouseOver();
            sprite.SetTextureName("graphics edge.png");
            sprite.ReleaseTexture();
        }
    });
    return 0;
}
