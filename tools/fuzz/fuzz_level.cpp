// libFuzzer target: the input is read as a level file, as the gameplay reads one: its settings,
// then its cells with the clue panels of the shipped numbers. A board that loads is played a little:
// the pictures acquired, a row and a diagonal selected and opened with both tools, a move undone,
// a hint opened, frames updated and drawn, then all of it released. Run through tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <cstdint>

#include "engine/core/QCEventDispatcher.h"
#include "engine/graphics/QCFontManager.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcLevelSettings.h"
#include "game/gameplay/gcProcess.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
struct World {
    QCFuzzStage stage;
    QCEventDispatcher dispatcher;
    gcLevelSettings settings;
    gcProcess process{settings, dispatcher};
    pugi::xml_document numbers;
    QCFontManager fonts;

    World() {
        stage.MountAll();
        numbers.load_file(QOR_SOURCE_DIR "/Resources/data/share/main/other/numbers.xml");
        fonts.LoadFromResource("data/share/font fonts.xml");
        // The cell animations of the shipped effects, as the gameplay reads them.
        pugi::xml_document effects;
        effects.load_file(QOR_SOURCE_DIR "/Resources/data/share/main/other/effects.xml");
        for (pugi::xml_node node : effects.first_child().child("animations").children()) {
            G_ANIMATION& animation = settings.animations[node.attribute("name").value()];
            animation.LoadFromXml(node);
            animation.AcquireTexture();
        }
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            process.Update();
            stage.DrawFrame([this] { process.Draw(); });
        }
    }

    void Play() {
        process.AcquireResources(&fonts);
        settings.AcquireResources();
        dispatcher.Dispatch(GEEvent::kLevelLoaded);
        Step(1);
        const int32_t lastColumn = settings.columns - 1;
        const int32_t lastRow = settings.rows - 1;
        process.BeginSelection(GEElement::kSquare, 0, 0, false);
        process.SelectTo(GEElement::kSquare, lastColumn, 0, false);
        process.ApplySelection(GEElement::kSquare, false);
        Step(30);
        process.BeginSelection(GEElement::kCross, 0, lastRow, false);
        process.SelectTo(GEElement::kCross, lastColumn, 0, false);
        process.ApplySelection(GEElement::kCross, false);
        Step(30);
        process.history.Undo();
        // The pointer path: a press on the board's corner cell and a drag to the opposite one.
        stage.MoveMouse(settings.topLeftX + 1.0f, settings.topLeftY + 1.0f);
        process.OnPress(GEElement::kSquare);
        stage.MoveMouse(settings.topLeftX + static_cast<float>(settings.boardWidth) - 1.0f,
                        settings.topLeftY + static_cast<float>(settings.boardHeight) - 1.0f);
        process.OnMove(GEElement::kSquare);
        process.ApplySelection(GEElement::kSquare, false);
        if (gcElement* hinted = process.PickHintCell()) process.OpenCellByHint(*hinted);
        Step(30);
        process.GetProgress();
        process.ReleaseResources();
        settings.ReleaseResources();
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    world.stage.ReadXml(data, size, [&](pugi::xml_document& level) {
        pugi::xml_node root = level.first_child();
        if (world.settings.Load(root.child("settings"), "fuzz level") &&
            world.process.LoadLevel(root.child("gElements"), world.numbers.first_child(), "fuzz level"))
            world.Play();
        world.process.Clear();
    });
    return 0;
}
