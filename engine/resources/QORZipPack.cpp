#include "engine/resources/QORZipPack.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "engine/core/QORLog.h"
#include "engine/core/QORResult.h"
#include "engine/platform/QORFileSystem.h"

namespace QOR {
namespace {
// Content is handed on in a signed 32-bit size with a spare byte after it.
constexpr uint64_t kLargestEntry = std::numeric_limits<int32_t>::max() - 1;
// Deflate cannot shrink data by more than about 1032 to 1.
constexpr uint64_t kDeflateRatio = 1032;
constexpr uint64_t kEncryptionHeader = 12;

// Closes the pack on every way out.
struct QS_ZIP_HANDLE {
    unzFile pack;
    explicit QS_ZIP_HANDLE(const std::string& path) : pack(unzOpen64(path.c_str())) {}
    ~QS_ZIP_HANDLE() {
        if (pack) unzClose(pack);
    }
    QS_ZIP_HANDLE(const QS_ZIP_HANDLE&) = delete;
    QS_ZIP_HANDLE& operator=(const QS_ZIP_HANDLE&) = delete;
};

// The current entry's record and whole name (not cut at any buffer size).
bool CurrentEntry(unzFile pack, unz_file_info64& info, std::string& name) {
    if (unzGetCurrentFileInfo64(pack, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    name.resize(info.size_filename);
    if (info.size_filename == 0) return true;
    std::vector<char> buffer(info.size_filename + 1);
    if (unzGetCurrentFileInfo64(pack, &info, buffer.data(), uLong(buffer.size()), nullptr, 0, nullptr, 0) != UNZ_OK) {
        return false;
    }
    name.assign(buffer.data(), info.size_filename);
    return true;
}

std::string Subject(const std::string& zipPath, const std::string& fileName) {
    return zipPath + " (" + fileName + ")";
}

// Sizes from the directory are checked against each other and the pack before anything is
// allocated, so a forged header cannot ask for gigabytes.
bool SizesArePossible(const unz_file_info64& info, int64_t packLength) {
    if (info.uncompressed_size > kLargestEntry) return false;
    if (packLength < 0 || info.compressed_size > uint64_t(packLength)) return false;
    uint64_t stream = info.compressed_size;
    if (info.flag & 1) {
        if (stream < kEncryptionHeader) return false;
        stream -= kEncryptionHeader;
    }
    if (info.compression_method == 0) return info.uncompressed_size == stream;
    if (info.compression_method == Z_DEFLATED) return info.uncompressed_size <= stream * kDeflateRatio + 64;
    return true;  // other methods are refused when the entry is opened
}
}  // namespace

int32_t GetArchiveType(const std::string& file) {
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    if (!stream) return kFailed;
    uint32_t value = 0;
    for (int i = 0; i < 3; ++i) {
        int byte = std::fgetc(stream);
        if (byte == EOF) break;
        value |= uint32_t(byte) << (8 * i);
        if (byte == '\n') break;
    }
    std::fclose(stream);
    return value == uint32_t(kZipArchive) ? kZipArchive : 0;
}

void ListZipEntries(const std::string& zipPath, std::vector<std::string>& names,
                    std::vector<QS_ZIP_POSITION>* positions) {
    QS_ZIP_HANDLE zip(zipPath);
    if (!zip.pack) {
        LogError(zipPath, "cannot be opened as a zip pack");
        return;
    }
    int step = unzGoToFirstFile(zip.pack);
    while (step == UNZ_OK) {
        unz_file_info64 info;
        std::string name;
        if (!CurrentEntry(zip.pack, info, name)) break;
        names.push_back(std::move(name));
        if (positions) {
            unz64_file_pos place;
            QS_ZIP_POSITION position;
            if (unzGetFilePos64(zip.pack, &place) == UNZ_OK) {
                position = {place.pos_in_zip_directory, place.num_of_file, true};
            }
            positions->push_back(position);
        }
        step = unzGoToNextFile(zip.pack);
    }
    if (step != UNZ_END_OF_LIST_OF_FILE) LogError(zipPath, "the zip directory is damaged; its listing stops here");
}

int32_t ReadZipEntry(const std::string& zipPath, const std::string& fileName, const std::string& password,
                     const QS_ZIP_POSITION& position, QS_ZIP_CONTENT& content) {
    QS_ZIP_HANDLE zip(zipPath);
    if (!zip.pack) {
        LogError(zipPath, "cannot be opened as a zip pack");
        return kFailed;
    }
    unz_file_info64 info;
    std::string name;
    bool found = false;
    if (position.known) {
        unz64_file_pos place{position.directoryOffset, position.entryNumber};
        found = unzGoToFilePos64(zip.pack, &place) == UNZ_OK && CurrentEntry(zip.pack, info, name) &&
                name == fileName;
    }
    if (!found) {
        // The pack may have changed since it was mounted: walk its directory.
        if (unzGoToFirstFile(zip.pack) != UNZ_OK) {
            LogError(zipPath, "the zip pack has no readable entry");
            return kFailed;
        }
        while (!found) {
            if (!CurrentEntry(zip.pack, info, name)) break;
            found = name == fileName;
            if (!found && unzGoToNextFile(zip.pack) != UNZ_OK) break;
        }
        if (!found) {
            LogError(Subject(zipPath, fileName), "the zip pack holds no such entry");
            return kFailed;
        }
    }
    const std::string subject = Subject(zipPath, fileName);
    if (!SizesArePossible(info, FileLength(zipPath))) {
        LogError(subject, "zip entry claims " + std::to_string(info.uncompressed_size) + " bytes from " +
                              std::to_string(info.compressed_size) + ", which cannot be");
        return kTaken;
    }
    const bool encrypted = (info.flag & 1) != 0;
    if (encrypted && password.empty()) {
        LogError(subject, "zip entry is encrypted and no password is set");
        return kTaken;
    }
    int opened = UNZ_PARAMERROR;
    if (!password.empty()) opened = unzOpenCurrentFilePassword(zip.pack, password.c_str());
    if (opened != UNZ_OK && !encrypted) opened = unzOpenCurrentFile(zip.pack);
    if (opened != UNZ_OK) {
        LogError(subject, encrypted ? "zip entry cannot be decrypted with the password"
                                    : "zip entry cannot be opened (compression method " +
                                          std::to_string(info.compression_method) + ")");
        return kTaken;
    }
    const uint64_t size = info.uncompressed_size;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size + 1]);
    if (!buffer) {
        unzCloseCurrentFile(zip.pack);
        LogError(subject, "no memory for " + std::to_string(size) + " bytes");
        return kTaken;
    }
    // One byte more than the entry should hold, so that a longer stream shows.
    uint64_t got = 0;
    bool failed = false;
    while (got <= size) {
        unsigned chunk = unsigned(std::min<uint64_t>(size + 1 - got, 1u << 30));
        int read = unzReadCurrentFile(zip.pack, buffer.get() + got, chunk);
        if (read < 0) failed = true;
        if (read <= 0) break;
        got += uint64_t(read);
    }
    int closed = unzCloseCurrentFile(zip.pack);
    if (failed || got != size) {
        LogError(subject, "zip entry is damaged: " + std::to_string(got) + " of " + std::to_string(size) +
                              " bytes could be read");
        return kTaken;
    }
    if (closed == UNZ_CRCERROR) {
        LogError(subject, encrypted ? "zip entry fails its CRC check (damaged, or the password is wrong)"
                                    : "zip entry fails its CRC check");
        return kTaken;
    }
    if (closed != UNZ_OK) {
        LogError(subject, "zip entry cannot be closed cleanly");
        return kTaken;
    }
    buffer[size] = 0;
    content.data = std::move(buffer);
    content.size = int32_t(size);
    return kSuccess;
}
}  // namespace QOR
