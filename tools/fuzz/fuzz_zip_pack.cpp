// libFuzzer target: the input is taken as a zip pack; every entry it lists is read, with and
// without a password. Run through tools/fuzz/run.sh.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/QORZipPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("qor-fuzz-zip-" + std::to_string(::getpid()) + ".zip")).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    QOR::GetArchiveType(path);
    std::vector<std::string> names;
    std::vector<QOR::QS_ZIP_POSITION> positions;
    QOR::ListZipEntries(path, names, &positions);
    for (size_t i = 0; i < names.size() && i < 64; ++i) {
        for (const char* password : {"", "fuzzing"}) {
            QOR::QS_ZIP_CONTENT content;
            QOR::ReadZipEntry(path, names[i], password, positions[i], content);
        }
        QOR::QS_ZIP_CONTENT walked;
        QOR::ReadZipEntry(path, names[i], "", QOR::QS_ZIP_POSITION{}, walked);
    }
    return 0;
}
