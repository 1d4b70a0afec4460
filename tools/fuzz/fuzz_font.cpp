// libFuzzer target: the input is read as a font description over a shipped font picture, as
// the font manager reads one. A font that loads lays out and draws printable ASCII, Cyrillic and
// a line break at every hot spot, and measures it. Run through tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/graphics/QCFont.h"
#include "engine/graphics/QORPictures.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
std::u16string SampleText() {
    std::u16string text;
    for (char16_t c = u' '; c < 0x7F; ++c) text += c;
    text += u'\n';
    for (char16_t c = 0x0410; c < 0x0450; ++c) text += c;
    return text;
}

struct World {
    QCFuzzStage stage;
    const std::u16string sample = SampleText();

    World() { stage.MountAll(); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    world.stage.ReadXml(data, size, [&](pugi::xml_document& document) {
        QS_TEXTURE* picture = QOR::AcquireNamedTexture("data/share/font clue.png");
        QCFont font;
        if (font.LoadFromXml(&document, picture, 600, "fuzz font")) {
            world.stage.DrawFrame([&] {
                for (int32_t spot = 0; spot < 9; ++spot) {
                    font.alignment = spot;
                    font.DrawFormat(512.0f, 384.0f, u"%s", world.sample);
                }
            });
            font.MeasureLine(world.sample);
            font.GetOffsetY(world.sample);
        }
        font.Clear();
        QOR::ReleaseHeldTexture(picture);
    });
    return 0;
}
