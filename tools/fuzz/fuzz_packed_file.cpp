// libFuzzer target: the input is taken as a loose data file, packed or not, and read as a
// repository entry. Run through tools/fuzz/run.sh.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/QORFileSystem.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "engine/resources/QS_RESOURCE.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder =
        (std::filesystem::temp_directory_path() / ("qor-fuzz-packed-" + std::to_string(::getpid()))).string() + "/";
    static const bool made = QOR::MakeFolder(folder);
    if (!made) return 0;
    std::FILE* file = std::fopen((folder + "input").c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    QS_APP_PATHS paths{folder, folder, folder};
    auto entry = QS_RESOURCE::Create("input");
    if (entry->LoadData(paths) == 1 && (entry->size < 1 || static_cast<const uint8_t*>(entry->data)[entry->size - 1] != 0)) {
        __builtin_trap();  // loose content always ends in its counted 0
    }
    entry->ReleaseIfUnused();
    return 0;
}
