// libFuzzer target: the input is players.xml in the save folder, read by the player manager with
// the game's profiles. What it read is saved, read again by a second manager and saved again: both
// saves must be the same text, so no profile and nothing of one is lost on the way. Run through
// tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/services/QCPlayerManager.h"
#include "game/app/gcPlayer.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::unique_ptr<QCPlayer> MakePlayer() { return std::make_unique<gcPlayer>(); }

struct World {
    QCFuzzStage stage;
    const std::string first = (stage.resources.parent_path() / "save/").string();
    const std::string second = (stage.resources.parent_path() / "again/").string();
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    world.stage.BeginInput();
    // A file that cannot be read is moved aside: every input starts from empty folders.
    for (const std::string& folder : {world.first, world.second}) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    std::ofstream(world.first + QCPlayerManager::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::u16string current;
    QCPlayerManager players;
    if (players.Load(world.first, MakePlayer, current) && players.Save(world.first)) {
        QCPlayerManager again;
        if (!again.Load(world.first, MakePlayer, current) || !again.Save(world.second)) __builtin_trap();
        // What was saved once must read back and save to the very same text.
        if (ReadText(world.first + QCPlayerManager::kFileName) != ReadText(world.second + QCPlayerManager::kFileName))
            __builtin_trap();
    }
    world.stage.EndInput();
    return 0;
}
