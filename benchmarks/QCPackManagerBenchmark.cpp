// Time to load the packs and apply the players' progress at start-up: 10 packs of 50 levels
// (level tiles with their GUI, pack files, pages.xml) and a players.xml of 20 players who have
// played every level. One pass loads the packs, reads players.xml and applies each player once;
// the target is under 20 ms. The parts are timed on their own too: loading the packs, reading
// the players, applying all of them to packs already loaded.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QCStringTable.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPackManager.h"
#include "engine/services/QCPlayerManager.h"
#include "game/app/gcPlayer.h"

namespace {
namespace fs = std::filesystem;

constexpr int kPacks = 10;
constexpr int kLevels = 50;
constexpr int kPlayers = 20;

// The stream is a temporary, so the file is flushed and closed when the statement ends, before
// anything reads it back.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Pads to two digits, for pack folders and level files alike: 7 gives "07", 10 gives "10" and 50
// gives "50".
std::string Number(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The property block refers to the widgets by ID, so the two must agree: gui_number is 4, the
// label, while gui_open, gui_close, gui_active, gui_completed and gui_star name the images 1, 2,
// 3, 5 and 6. Image 7 has no property and is there only as one more widget to load.
std::string LevelTile() {
    std::string gui = R"(<WLABEL ID="4" FONT="data/share/font med.xml" FONT_TEXTURE="data/share/font med.png" TEXT="1"><POSITION>0 0</POSITION></WLABEL>)";
    for (int id : {1, 2, 3, 5, 6, 7})
        gui += "<IMAGE ID=\"" + std::to_string(id) + "\" TEXTURE=\"data/share/image/gui tile.png\"><POSITION>0 0</POSITION></IMAGE>";
    return R"(<level size="100 100"><GUI>)" + gui + R"(</GUI><property><param key="gui_open" value="1"/>)"
           R"(<param key="gui_close" value="2"/><param key="gui_active" value="3"/><param key="gui_number" value="4"/>)"
           R"(<param key="gui_completed" value="5"/><param key="gui_star" value="6"/></property></level>)";
}

// Content and saved players shared by the benchmarks below. The constructor does the slow work
// once: it writes the packs, loads them, plays them as each player in turn and saves the result to
// disk.
struct QS_BENCH_FOLDER {
    fs::path start;
    std::string saves;
    QCResourceManager repository;
    QCStringTable strings;

    QS_BENCH_FOLDER() {
        // mkdtemp replaces the X's in place, so the name has to be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/qor-bench-packs-XXXXXX";
        start = ::mkdtemp(name);
        const fs::path resources = start / "Resources";
        std::string pages = R"(<pages cols="5" rows="2" interval_x="10" interval_y="10" turn_type="SLIDE_HORIZONTAL">)";
        // The same tile is repeated for each level. With 5 columns and 2 rows a page holds 10
        // tiles, so 50 levels come to five pages.
        for (int level = 0; level < kLevels; ++level) pages += LevelTile();
        pages += "</pages>";
        for (int pack = 1; pack <= kPacks; ++pack) {
            const fs::path folder = resources / ("pack" + Number(pack));
            Write(folder / "main" / "pages.xml", pages);
            Write(folder / "main" / "pack.xml",
                  R"(<pack size="220 160"><GUI><WLABEL ID="13" FONT="f.xml" FONT_TEXTURE="f.png" TEXT="PACK_TITLE"/>)"
                  R"(<IMAGE ID="10" TEXTURE="t.png"/><IMAGE ID="11" TEXTURE="t.png"/><IMAGE ID="12" TEXTURE="t.png"/></GUI>)"
                  R"(<property><param key="condition_to_pass" value="30"/><param key="gui_open" value="10"/></property></pack>)");
            Write(folder / "image" / "back.png", "png");
            for (int level = 1; level <= kLevels; ++level)
                Write(folder / (Number(level) + ".xml"), "<level><settings grid=\"10 10\"/></level>");
        }
        // Relative names resolve against the current folder, so the move comes before the paths
        // are set up and the packs are loaded.
        fs::current_path(start);
        QOR::InitAppPaths();
        QOR::gResources = &repository;

        // Players who have played everything.
        saves = (start / "saves").string() + "/";
        // One set of packs serves as a scratch pad. Each player's results overwrite the previous
        // player's in the level properties, and SavePlayerProgress is called before the next
        // player begins.
        QCPackManager packs;
        packs.LoadPacks(&strings, "pack.xml");
        QCPlayerManager players;
        for (int i = 0; i < kPlayers; ++i) {
            for (QCPack& pack : packs.GetGroup(0)) {
                for (size_t l = 0; l < pack.levels.LevelCount(); ++l) {
                    QCLevel* level = pack.levels.LevelAt(l);
                    level->properties.SetBool("is_open", true);
                    // Stars run 0, 1, 2, 3 and repeat, shifted by one per player: player 0 has 0
                    // stars on the first level of a pack and player 1 has 1. The index l restarts
                    // in each pack, so the packs share one pattern.
                    level->properties.Find("stars")->SetUInt(static_cast<uint32_t>((i + l) % 4));
                    level->properties.Find("score")->SetUInt(static_cast<uint32_t>(1000 + l));
                    level->properties.SetFloat("time", 30.5f + static_cast<float>(l));
                }
            }
            auto player = std::make_unique<gcPlayer>();
            // With 20 players the names run from "Player A" to "Player T".
            player->name = u"Player " + std::u16string(1, char16_t(u'A' + i));
            player->SetItemCount("life", 5);
            packs.SavePlayerProgress(player.get());
            // The move leaves the local pointer empty, so the progress has to be saved before
            // this.
            players.AddPlayer(std::move(player));
        }
        players.Save(saves);
        // The packs are unloaded and the repository purged so that the benchmarks do not start
        // with what this setup loaded.
        packs.UnloadAll();
        repository.Purge();
    }
    ~QS_BENCH_FOLDER() {
        // The global pointer is cleared before the repository member it refers to is destroyed,
        // and the process leaves the folder before deleting it.
        QOR::gResources = nullptr;
        fs::current_path("/");
        fs::remove_all(start);
    }
};

// Built on the first call and kept until the program exits. The benchmarks call this ahead of
// their loops, so the set-up is never part of a measured pass.
QS_BENCH_FOLDER& Folder() {
    static QS_BENCH_FOLDER folder;
    return folder;
}

void BM_LoadPacksAndApplyEveryPlayer(benchmark::State& state) {
    QS_BENCH_FOLDER& folder = Folder();
    for (auto _ : state) {
        // Both managers live on the heap so that their destruction can be placed inside the paused
        // section instead of at the end of the loop body.
        auto packs = std::make_unique<QCPackManager>();
        auto players = std::make_unique<QCPlayerManager>();
        std::u16string current;
        packs->LoadPacks(&folder.strings, "pack.xml");
        if (!players->Load(folder.saves, [] { return std::make_unique<gcPlayer>(); }, current))
            state.SkipWithError("players.xml not read");
        // Progress is applied to levels that already exist, so the packs must be loaded first.
        for (const auto& player : players->players) packs->ApplyPlayerProgress(player.get());
        benchmark::DoNotOptimize(packs->GetTotalStars());
        // Taking it all down again belongs to the shutdown, not to the start.
        state.PauseTiming();
        packs->UnloadAll();
        packs.reset();
        players.reset();
        folder.repository.Purge();
        state.ResumeTiming();
    }
    state.counters["levels"] = kPacks * kLevels;
    state.counters["players"] = kPlayers;
}

// The parts of the pass on their own, to see where its time goes.
void BM_LoadPacks(benchmark::State& state) {
    QS_BENCH_FOLDER& folder = Folder();
    for (auto _ : state) {
        auto packs = std::make_unique<QCPackManager>();
        packs->LoadPacks(&folder.strings, "pack.xml");
        state.PauseTiming();
        packs->UnloadAll();
        packs.reset();
        // Purging between passes keeps the next load from finding resources left by this one.
        folder.repository.Purge();
        state.ResumeTiming();
    }
}

// Needs no packs: only the reading of the file and the creation of the players through the factory
// are timed.
void BM_ReadPlayers(benchmark::State& state) {
    QS_BENCH_FOLDER& folder = Folder();
    for (auto _ : state) {
        auto players = std::make_unique<QCPlayerManager>();
        std::u16string current;
        players->Load(folder.saves, [] { return std::make_unique<gcPlayer>(); }, current);
        state.PauseTiming();
        players.reset();
        state.ResumeTiming();
    }
}

// Packs and players are loaded once, outside the timing. One iteration applies 20 players to 500
// levels, which is 10,000 level results, and each player is applied on top of the one before.
void BM_ApplyEveryPlayer(benchmark::State& state) {
    QS_BENCH_FOLDER& folder = Folder();
    QCPackManager packs;
    packs.LoadPacks(&folder.strings, "pack.xml");
    QCPlayerManager players;
    std::u16string current;
    players.Load(folder.saves, [] { return std::make_unique<gcPlayer>(); }, current);
    for (auto _ : state)
        for (const auto& player : players.players) packs.ApplyPlayerProgress(player.get());
    packs.UnloadAll();
}

// Wall time is used for these four because waiting for files does not show up in CPU time.
BENCHMARK(BM_LoadPacksAndApplyEveryPlayer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadPacks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadPlayers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ApplyEveryPlayer)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
