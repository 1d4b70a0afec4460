// libFuzzer target: the input is the pack file of a pack folder that otherwise holds the test
// pack's pages file, levels and picture; the pack loads as the pack manager loads one,
// with the English string table. Its properties and those of its levels are read, it is
// unlocked, refreshed, its tile takes its pictures, is drawn and released, and the folder is
// unmounted again. Run through tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <cstdint>

#include "engine/resources/QCStringTable.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
struct World {
    QCFuzzStage stage;
    QCStringTable strings;

    World() {
        stage.MountAll();
        // The rest of the folder is the small test pack's; the pack mounts the folder itself.
        for (const char* file : {"main/pages.xml", "01.xml", "02.xml", "03.v2.xml", "04.xml", "image/tile.png"})
            stage.Copy(std::string("tests/fixtures/services/packs/pack1/") + file, std::string("fuzzpack/") + file);
        pugi::xml_document table;
        table.load_file(QOR_SOURCE_DIR "/Resources/data/en/strings.xml");
        strings.LoadDocument(table);
    }

    void Play(QCPack& pack) {
        for (const char* key : {"name", "is_open", "background", "title", "fuzzpack.01.stars", "..", "a.b.c"})
            pack.GetProperty(key);
        pack.GetCompletedFraction();
        pack.GetTotalStars();
        pack.CountThreeStarLevels();
        pack.TryUnlock(0);
        pack.TryUnlock(UINT32_MAX);
        if (QCLevel* next = pack.GetNextLevel()) pack.currentLevel = next;
        pack.GetNextLevel();
        pack.Refresh();
        pack.HandleMessage(QC_BASE::kPicturesAcquired, 0, 0, 0, 0);
        stage.DrawFrame([&pack] { pack.HandleMessage(QC_BASE::kDraw, 0, 0, 0, 0); });
        pack.HandleMessage(QC_BASE::kPicturesReleased, 0, 0, 0, 0);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    world.stage.BeginInput();
    world.stage.Write("fuzzpack/main/pack.xml", data, size);
    // A pack file that is no XML ends the game with the fatal load error: without it the pack
    // has no levels to list or play. That exit would end the fuzzing run.
    if (!world.stage.ReadsAsXml("fuzzpack/main", "pack.xml")) return 0;
    {
        QCPack pack;
        pack.Load("fuzzpack", &world.strings, 0, "pack.xml");
        world.Play(pack);
        pack.UnmountData();
    }
    world.stage.EndInput();
    return 0;
}
