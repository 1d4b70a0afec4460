// libFuzzer target: the input is read as fonts.xml by the font manager, over the shipped fonts
// and the small test font. Each font it made draws a line, then the pictures are given back.
// Run through tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <cstdint>

#include "engine/graphics/QCFont.h"
#include "engine/graphics/QCFontManager.h"
#include "engine/resources/QCXmlHandle.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
struct World {
    QCFuzzStage stage;

    World() {
        stage.Copy("tests/fixtures/graphics/fixture_font.xml", "fonts/fixture_font.xml");
        stage.Copy("tests/fixtures/graphics/fixture_font.png", "fonts/fixture_font.png");
        stage.Write("fuzz/fonts.xml", nullptr, 0);
        stage.MountAll();
    }
};

// A list that names a description the repository cannot read ends the game with the fatal load
// error: the texts drawn in that font would have no glyphs. That exit would end the fuzzing run,
// so such lists are not run.
bool NamesReadableDescriptions(const pugi::xml_document& list) {
    for (pugi::xml_node entry : list.child("fonts").children()) {
        const char* name = entry.attribute("xml").value();
        if (!entry.attribute("name") || !entry.attribute("texture") || !entry.attribute("xml")) continue;
        if (!QCXmlHandle(name)) return false;
    }
    return true;
}

// A list that is no XML runs (the font manager reports it); the document is let go before it does.
bool ListRuns() {
    const QCXmlHandle list("fuzz fonts.xml");
    return !list || NamesReadableDescriptions(*list);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    world.stage.BeginInput();
    world.stage.Write("fuzz/fonts.xml", data, size);
    if (ListRuns()) {
        QCFontManager fonts;
        fonts.LoadFromResource("fuzz fonts.xml");
        pugi::xml_document names;
        QOR::Fuzz::ParseXml(names, data, size);
        world.stage.DrawFrame([&] {
            for (pugi::xml_node entry : names.child("fonts").children())
                if (QCFont* font = fonts.Find(entry.attribute("name").value()))
                    font->DrawFormat(100.0f, 100.0f, u"Fonts %d", 7);
        });
        fonts.ReleaseTextures();
    }
    world.stage.EndInput();
    return 0;
}
