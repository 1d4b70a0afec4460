// qorlzo: packs one data file into the engine's packed loose-file form, which the repository
// reads back like the plain file: the magic "qorlzo", the unpacked size as an unsigned 32-bit
// little-endian number, then one LZO1X stream to the end of the file.
//
//   build/tools/qorlzo [-1] <input> <output>
//
// lzo1x_999 (smallest output) by default; -1 takes the fast lzo1x_1 compressor instead.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "tools/qorlzo/QORLzoPack.h"

namespace {
int Fail(const char* path, const char* message) {
    std::fprintf(stderr, "qorlzo: %s: %s\n", path, message);
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    bool fast = argc == 4 && std::strcmp(argv[1], "-1") == 0;
    if (argc != (fast ? 4 : 3)) {
        std::fprintf(stderr, "usage: qorlzo [-1] <input> <output>\n");
        return 2;
    }
    const char* inputPath = argv[fast ? 2 : 1];
    const char* outputPath = argv[fast ? 3 : 2];

    std::ifstream input(inputPath, std::ios::binary);
    if (!input) return Fail(inputPath, "cannot be opened");
    std::vector<unsigned char> content((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    if (input.bad()) return Fail(inputPath, "read failed");

    std::vector<unsigned char> packed = QOR::PackLzo(content, fast);
    if (packed.empty()) return Fail(inputPath, "cannot be packed (too large, or the LZO library failed)");

    std::ofstream output(outputPath, std::ios::binary | std::ios::trunc);
    output.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
    output.close();
    if (!output) return Fail(outputPath, "cannot be written");
    return 0;
}
