// libFuzzer target: the input's first element is read as a GUI description by the GUI XML
// factory, as a window or a grid item reads its "GUI" element. The widgets take their pictures
// and the test string table's texts, are updated and drawn, and every one is hovered, pressed,
// dragged a little and released. Run through tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <cstdint>

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QORGuiFactory.h"
#include "engine/resources/QCStringTable.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
constexpr size_t kClickedWidgets = 32;

struct World {
    QCFuzzStage stage;
    QCStringTable strings;

    World() {
        // The group "gui" of the GUI tests: their pictures and the small test font.
        stage.CopyFiles("tests/fixtures/gui", "gui");
        stage.Copy("tests/fixtures/graphics/fixture_font.xml", "gui/fixture_font.xml");
        stage.Copy("tests/fixtures/graphics/fixture_font.png", "gui/fixture_font.png");
        stage.MountAll();
        pugi::xml_document table;
        table.load_file(QOR_SOURCE_DIR "/tests/fixtures/gui/windows/strings.xml");
        strings.LoadDocument(table);
    }

    void Step(QCGuiContainer& gui) {
        gui.lastAnswer = gui.root->DispatchUpdate();
        stage.DrawFrame([&gui] { gui.Draw(); });
        stage.AgeKeys();
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    world.stage.ReadXml(data, size, [&](pugi::xml_document& document) {
        QCGuiContainer gui;
        gui.LoadFromXml(document.document_element());
        QOR::LocaliseGuiTexts(gui.root.get(), world.strings);
        gui.AcquireResources();
        world.Step(gui);
        for (const QOR::Fuzz::Point& point : QOR::Fuzz::WidgetPoints(gui.root.get(), kClickedWidgets)) {
            world.stage.MoveMouse(point.x, point.y);
            gui.root->DispatchMouseMove();
            world.stage.PressButton();
            gui.root->DispatchMouseDown();
            world.Step(gui);
            world.stage.MoveMouse(point.x + 12.0f, point.y + 5.0f);
            gui.root->DispatchMouseMove();
            world.Step(gui);
            world.stage.ReleaseButton();
            gui.root->DispatchMouseUp();
            world.Step(gui);
        }
        gui.root->SetAlphaTree(0.5f);
        world.Step(gui);
        gui.ReleaseResources();
    });
    return 0;
}
