// libFuzzer target: the input is read as the strings workbook. Every row's key is looked up and
// its text widened, filled in as a template with a number and a name both ways round (as the
// dialogs fill theirs) and drawn with a font, as a label draws it. Run through tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/QORFormat.h"
#include "engine/graphics/QCFont.h"
#include "engine/graphics/QORPictures.h"
#include "engine/resources/QCStringTable.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
constexpr size_t kRowsUsed = 256;
constexpr size_t kTextRoom = 512;

struct World {
    QCFuzzStage stage;
    QCFont font;

    World() {
        stage.MountAll();
        pugi::xml_document description;
        description.load_file(QOR_SOURCE_DIR "/tests/fixtures/graphics/fixture_font.xml");
        font.LoadFromXml(&description, QOR::DefaultTexture(), 600);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    world.stage.BeginInput();
    pugi::xml_document document;
    QCStringTable table;
    if (QOR::Fuzz::ParseXml(document, data, size) && table.LoadDocument(document)) {
        const size_t rows = std::min(table.GetRows().size(), kRowsUsed);
        std::array<char16_t, kTextRoom> text{};
        world.stage.DrawFrame([&] {
            for (size_t i = 0; i < rows; ++i) {
                const std::u16string wide = table.GetText(table.GetRows()[i].key);
                QOR::FormatWide(text.data(), text.size(), wide.c_str(), 7, u"Ann");
                QOR::FormatWide(text.data(), text.size(), wide.c_str(), u"Ann", 7);
                world.font.DrawFormat(100.0f, 100.0f, wide.c_str(), 7, u"Ann");
            }
        });
        table.Lookup("a key no row has");
    }
    world.stage.EndInput();
    return 0;
}
