// libFuzzer target: the input is a window description, loaded through the window manager with the
// game's window factory and the test string table, as the scene list loads one. The window opens,
// runs its transition, has every widget hovered, pressed and released, fills in its question when
// it is a confirm dialog, closes and is deleted. Run through tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <cstdint>

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QCWindow_Confirm.h"
#include "engine/resources/QCStringTable.h"
#include "game/app/gcCreateWindow.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
constexpr int kTransitionFrames = 40;
constexpr size_t kClickedWidgets = 32;

struct World {
    QCFuzzStage stage;
    QCStringTable strings;
    QCWindowManager windows{&strings};

    World() {
        // The main table of the window tests, and the group "gui" of the GUI tests.
        stage.CopyFiles("tests/fixtures/gui/windows", ".");
        stage.Copy("tests/fixtures/graphics/fixture_font.xml", "fixture_font.xml");
        stage.Copy("tests/fixtures/graphics/fixture_font.png", "fixture_font.png");
        stage.CopyFiles("tests/fixtures/gui", "gui");
        stage.Copy("tests/fixtures/graphics/fixture_font.xml", "gui/fixture_font.xml");
        stage.Copy("tests/fixtures/graphics/fixture_font.png", "gui/fixture_font.png");
        stage.Write("fuzz/window.xml", nullptr, 0);
        stage.MountAll();
        pugi::xml_document table;
        table.load_file(QOR_SOURCE_DIR "/tests/fixtures/gui/windows/strings.xml");
        strings.LoadDocument(table);
        gcInstallWindowFactory(windows);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            windows.Update();
            stage.DrawFrame([this] { windows.Draw(); });
            stage.AgeKeys();
        }
    }

    void Play(QCWindow& window) {
        if (auto* confirm = dynamic_cast<QCWindow_Confirm*>(&window)) {
            windows.OpenConfirm(window.name, {});
            confirm->FormatText(0, u"Ann", 3);
        } else {
            windows.Open(window.name, false);
        }
        Step(kTransitionFrames);
        for (const QOR::Fuzz::Point& point : QOR::Fuzz::WidgetPoints(window.gui->root.get(), kClickedWidgets)) {
            stage.MoveMouse(point.x, point.y);
            windows.OnMouseMove();
            stage.PressButton();
            windows.OnKeyOrButtonDown(1);
            Step(1);
            stage.ReleaseButton();
            windows.OnKeyOrButtonUp(1);
            Step(1);
        }
        window.Close(false);
        Step(kTransitionFrames);
        window.ReleaseResources();
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    world.stage.BeginInput();
    world.stage.Write("fuzz/window.xml", data, size);
    // A description that is no XML ends the game with the fatal load error: a window the scene
    // list names is one the game cannot go on without. That exit would end the fuzzing run.
    if (!world.stage.ReadsAsXml("fuzz", "window.xml")) return 0;
    if (QCWindow* window = world.windows.CreateWindowFromFile("fuzz window.xml")) world.Play(*window);
    world.windows.DeleteAll();
    world.stage.EndInput();
    return 0;
}
