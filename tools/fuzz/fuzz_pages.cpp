// libFuzzer target: the input is a pages file, read by a plain grid of items (with the test
// string table, as a window's grid) and by a pack's grid of levels. Each grid takes its pictures,
// turns to every page by its calls and by a drag, has an item of each page clicked, is updated,
// drawn, refreshed and released. Run through tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>

#include "engine/gui/QCPages.h"
#include "engine/gui/QCPagesItem.h"
#include "engine/resources/QCStringTable.h"
#include "engine/services/QCLevelPages.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
constexpr int32_t kTurnedPages = 4;
constexpr int kSlideFrames = 8;

struct World {
    QCFuzzStage stage;
    QCStringTable strings;

    World() {
        stage.MountAll();
        pugi::xml_document table;
        table.load_file(QOR_SOURCE_DIR "/Resources/data/en/strings.xml");
        strings.LoadDocument(table);
    }

    void Step(QCPages& grid, int frames) {
        for (int i = 0; i < frames; ++i) {
            grid.HandleMessage(QC_BASE::kTick, 0, 0, 0, 0);
            stage.DrawFrame([&grid] { grid.HandleMessage(QC_BASE::kDraw, 0, 0, 0, 0); });
            stage.AgeKeys();
        }
    }

    void Drag(QCPages& grid, float fromX, float fromY, float toX, float toY) {
        stage.MoveMouse(fromX, fromY);
        stage.PressButton();
        grid.HandleMessage(QC_BASE::kMouseDown, 0, 0, 0, 1);
        stage.MoveMouse(toX, toY);
        grid.HandleMessage(QC_BASE::kMouseMove, 0, 0, 0, 0);
        Step(grid, 1);
        stage.ReleaseButton();
        grid.HandleMessage(QC_BASE::kMouseUp, 0, 0, 0, 1);
        Step(grid, kSlideFrames);
    }

    void Play(QCPages& grid) {
        grid.HandleMessage(QC_BASE::kPicturesAcquired, 0, 0, 0, 0);
        Step(grid, 1);
        const int32_t pages = std::min(grid.pageCount, kTurnedPages);
        for (int32_t page = 0; page < pages; ++page) {
            grid.GoToPage(page);
            Step(grid, kSlideFrames);
            size_t first = static_cast<size_t>(page) * static_cast<size_t>(std::max(grid.itemsPerPage, 0));
            if (first < grid.items.size()) {
                QS_TRANSFORM3 world;
                grid.items[first]->transform.GetWorld(world);
                Drag(grid, world.position.x, world.position.y, world.position.x, world.position.y);
            }
        }
        const QS_RECTf& area = grid.slide.slideRect;
        const float middleY = (area.y0 + area.y1) / 2;
        Drag(grid, area.x1 - 1, middleY, area.x0 + 1, middleY);
        Drag(grid, area.x0 + 1, middleY, area.x1 - 1, middleY);
        grid.NextPage();
        grid.PreviousPage();
        grid.RefreshItems();
        Step(grid, kSlideFrames);
        grid.HandleMessage(QC_BASE::kPicturesReleased, 0, 0, 0, 0);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    world.stage.ReadXml(data, size, [&](pugi::xml_document& document) {
        {
            QCPages grid;
            grid.LoadFromXml(document.document_element(), &world.strings);
            world.Play(grid);
        }
        {
            QCLevelPages levels;
            levels.LoadFromXml(document.document_element(), nullptr);
            world.Play(levels);
        }
    });
    return 0;
}
