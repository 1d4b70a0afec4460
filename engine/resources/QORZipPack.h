#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Zip packs: standard archives of stored or deflated entries, each optionally protected by the
// traditional zip encryption. Entry names are full paths inside the pack, compared byte for byte.
namespace QOR {
// GetArchiveType's answer for a file that begins "PK" 3, the start of a zip pack.
inline constexpr int32_t kZipArchive = 215888;

// Where an entry's record sits in the pack's central directory; lets a read skip the walk.
struct QS_ZIP_POSITION {
    uint64_t directoryOffset = 0;
    uint64_t entryNumber = 0;
    bool known = false;
};

// The raw bytes of one entry, followed by one spare 0 byte that size does not count.
struct QS_ZIP_CONTENT {
    std::unique_ptr<uint8_t[]> data;
    int32_t size = 0;
};

// 215888 for a zip pack, 0 for any other file (an empty one too), -1 when it cannot be opened.
int32_t GetArchiveType(const std::string& file);

// Appends every entry's name in the pack's order, directory entries included; nothing when the
// pack cannot be opened. With positions, appends each entry's position alongside.
void ListZipEntries(const std::string& zipPath, std::vector<std::string>& names,
                    std::vector<QS_ZIP_POSITION>* positions = nullptr);

// Reads one entry: with the password first when there is one, then without (unencrypted entries
// open either way). 1 read; -1 the pack cannot be opened or holds no such entry; -109 the entry's
// sizes are impossible, it cannot be opened or decrypted, or its bytes or CRC are wrong. Every
// failure is reported on standard error with the pack and entry.
int32_t ReadZipEntry(const std::string& zipPath, const std::string& fileName, const std::string& password,
                     const QS_ZIP_POSITION& position, QS_ZIP_CONTENT& content);
}  // namespace QOR
