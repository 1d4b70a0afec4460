#include "engine/resources/QORZipPack.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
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
constexpr uint64_t kZip64Placeholder = 0xffffffffu;
constexpr uint64_t kZip64ExtraId = 0x0001;
constexpr uint64_t kLocalHeaderSignature = 0x04034b50;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kInputChunk = size_t{1} << 16;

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
    return info.uncompressed_size <= stream * kDeflateRatio + 64;
}

// Closes the second handle that reads an entry's bytes straight from the pack.
struct QS_PACK_FILE {
    std::FILE* stream;
    explicit QS_PACK_FILE(const std::string& path) : stream(std::fopen(path.c_str(), "rb")) {}
    ~QS_PACK_FILE() {
        if (stream) std::fclose(stream);
    }
    QS_PACK_FILE(const QS_PACK_FILE&) = delete;
    QS_PACK_FILE& operator=(const QS_PACK_FILE&) = delete;
};

uint64_t LittleEndian(const uint8_t* bytes, int width) {
    uint64_t value = 0;
    for (int i = 0; i < width; ++i) value |= uint64_t(bytes[i]) << (8 * i);
    return value;
}

// The current entry's extra field from the central directory.
bool CentralExtra(unzFile pack, unz_file_info64& info, std::vector<uint8_t>& extra) {
    extra.resize(info.size_file_extra);
    if (extra.empty()) return true;
    return unzGetCurrentFileInfo64(pack, &info, nullptr, 0, extra.data(), uLong(extra.size()), nullptr, 0) == UNZ_OK;
}

// Debian's minizip 1.1 hands on the 32-bit placeholder of a ZIP64 record rather than the real
// value, which sits in the extended-information extra field: one 64-bit field for each
// placeholder, uncompressed size first, then compressed size, then the local header's offset. A
// placeholder without its field stays and fails the size checks.
void ApplyZip64Extra(const std::vector<uint8_t>& extra, unz_file_info64& info, std::optional<uint64_t>& localHeader) {
    size_t at = 0;
    while (extra.size() - at >= 4) {
        const uint64_t id = LittleEndian(&extra[at], 2);
        const size_t length = size_t(LittleEndian(&extra[at + 2], 2));
        at += 4;
        if (length > extra.size() - at) return;
        if (id != kZip64ExtraId) {
            at += length;
            continue;
        }
        const size_t end = at + length;
        for (ZPOS64_T* value : {&info.uncompressed_size, &info.compressed_size}) {
            if (*value != kZip64Placeholder) continue;
            if (end - at < 8) return;
            *value = LittleEndian(&extra[at], 8);
            at += 8;
        }
        if (end - at >= 8) localHeader = LittleEndian(&extra[at], 8);
        return;
    }
}

// Where the entry's packed bytes begin. minizip finds them through its own copy of the local
// header's offset; one it cannot follow (a ZIP64 offset) is followed here from the extra field.
bool FindPackedBytes(unzFile pack, std::FILE* file, const std::string& name, std::optional<uint64_t> localHeader,
                     int64_t packLength, uint64_t& start) {
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(pack, &method, &level, 1) == UNZ_OK) {
        start = unzGetCurrentFileZStreamPos64(pack);
        unzCloseCurrentFile(pack);
        return true;
    }
    if (!localHeader || *localHeader > uint64_t(packLength)) return false;
    uint8_t fixed[kLocalHeaderSize];
    if (fseeko(file, off_t(*localHeader), SEEK_SET) != 0 ||
        std::fread(fixed, 1, kLocalHeaderSize, file) != kLocalHeaderSize ||
        LittleEndian(fixed, 4) != kLocalHeaderSignature) {
        return false;
    }
    const size_t nameLength = size_t(LittleEndian(fixed + 26, 2));
    std::string stored(nameLength, '\0');
    if (std::fread(stored.data(), 1, nameLength, file) != nameLength || stored != name) return false;
    start = *localHeader + kLocalHeaderSize + nameLength + LittleEndian(fixed + 28, 2);
    return true;
}

// The traditional PKWARE encryption. Debian's minizip is built without it, so encrypted entries
// are decrypted here.
class QC_ZIP_CRYPT {
public:
    explicit QC_ZIP_CRYPT(const std::string& password) : table(get_crc_table()) {
        for (unsigned char c : password) Update(c);
    }
    void Decrypt(uint8_t* bytes, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            uint32_t temp = (keys[2] & 0xffff) | 2;
            bytes[i] ^= uint8_t((temp * (temp ^ 1)) >> 8);
            Update(bytes[i]);
        }
    }

private:
    const z_crc_t* table;
    uint32_t keys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
    uint32_t Crc(uint32_t crc, uint8_t c) const { return uint32_t(table[(crc ^ c) & 0xff]) ^ (crc >> 8); }
    void Update(uint8_t c) {
        keys[0] = Crc(keys[0], c);
        keys[1] = (keys[1] + (keys[0] & 0xff)) * 134775813u + 1;
        keys[2] = Crc(keys[2], uint8_t(keys[1] >> 24));
    }
};

// Reads the entry's packed bytes from the pack itself, so that only the checked sizes count
// (minizip keeps the placeholders of ZIP64 records), then decrypts, inflates and checks the CRC.
// The sizes were checked: a stored entry's stream is exactly its size.
bool ReadPackedBytes(std::FILE* file, uint64_t start, const unz_file_info64& info, const std::string& password,
                     uint8_t* buffer, const std::string& subject) {
    const uint64_t size = info.uncompressed_size;
    const bool deflated = info.compression_method == Z_DEFLATED;
    const bool encrypted = (info.flag & 1) != 0;
    uint64_t left = info.compressed_size;
    if (fseeko(file, off_t(start), SEEK_SET) != 0) {
        LogError(subject, "zip entry cannot be opened");
        return false;
    }
    std::optional<QC_ZIP_CRYPT> crypt;
    if (encrypted) {
        crypt.emplace(password);
        uint8_t header[kEncryptionHeader];
        bool ok = std::fread(header, 1, kEncryptionHeader, file) == kEncryptionHeader;
        crypt->Decrypt(header, kEncryptionHeader);
        // The header's last byte repeats the CRC's top byte, or the time's when sizes follow the data.
        uint8_t check = (info.flag & 8) ? uint8_t(info.dosDate >> 8) : uint8_t(info.crc >> 24);
        if (!ok || header[kEncryptionHeader - 1] != check) {
            LogError(subject, ok ? "zip entry cannot be decrypted: the password is wrong" : "zip entry is cut short");
            return false;
        }
        left -= kEncryptionHeader;
    }

    z_stream inflater{};
    if (deflated && inflateInit2(&inflater, -MAX_WBITS) != Z_OK) {
        LogError(subject, "zlib cannot be initialised");
        return false;
    }
    // Bytes pass in chunks, the CRC taken while they are still in the cache: stored ones straight to
    // their place, deflated ones through the chunk.
    std::vector<uint8_t> chunk(deflated ? kInputChunk : 0);
    uLong crc = crc32(0, nullptr, 0);
    uint64_t produced = 0;
    bool ended = !deflated;
    bool ok = true;
    while (ok && left > 0) {
        uint8_t* target = deflated ? chunk.data() : buffer + produced;
        const size_t want = size_t(std::min<uint64_t>(left, kInputChunk));
        const size_t read = std::fread(target, 1, want, file);
        if (read != want) {
            LogError(subject, "zip entry is cut short: " + std::to_string(info.compressed_size - left + read) +
                                  " of its " + std::to_string(info.compressed_size) + " packed bytes could be read");
            if (deflated) inflateEnd(&inflater);
            return false;
        }
        left -= read;
        if (crypt) crypt->Decrypt(target, read);
        if (!deflated) {
            crc = crc32(crc, target, uInt(read));
            produced += read;
            continue;
        }
        inflater.next_in = target;
        inflater.avail_in = uInt(read);
        // One byte of room more than stated, so that a longer stream shows.
        while (inflater.avail_in > 0 && !ended) {
            const uint64_t before = produced;
            inflater.next_out = buffer + produced;
            inflater.avail_out = uInt(size + 1 - produced);
            int status = inflate(&inflater, Z_NO_FLUSH);
            produced = size + 1 - inflater.avail_out;
            if (status == Z_STREAM_END) {
                ended = true;
            } else if (status != Z_OK || produced > size) {
                ok = false;
                break;
            }
            crc = crc32(crc, buffer + before, uInt(produced - before));
        }
    }
    if (deflated) inflateEnd(&inflater);
    if (!ok || !ended || produced != size) {
        LogError(subject, "zip entry is damaged: its stream does not give its " + std::to_string(size) + " bytes" +
                              (encrypted ? " (or the password is wrong)" : ""));
        return false;
    }
    if (crc != info.crc) {
        LogError(subject, encrypted ? "zip entry fails its CRC check (damaged, or the password is wrong)"
                                    : "zip entry fails its CRC check");
        return false;
    }
    return true;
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
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) {
        LogError(subject, "zip entry uses compression method " + std::to_string(info.compression_method) +
                              "; only stored and deflated entries can be read");
        return kReadFailed;
    }
    std::vector<uint8_t> extra;
    std::optional<uint64_t> localHeader;
    if (!CentralExtra(zip.pack, info, extra)) {
        LogError(subject, "zip entry cannot be opened");
        return kReadFailed;
    }
    ApplyZip64Extra(extra, info, localHeader);
    const int64_t packLength = FileLength(zipPath);
    if (!SizesArePossible(info, packLength)) {
        LogError(subject, "zip entry claims " + std::to_string(info.uncompressed_size) + " bytes unpacked from " +
                              std::to_string(info.compressed_size) + " packed bytes, which is impossible");
        return kReadFailed;
    }
    const bool encrypted = (info.flag & 1) != 0;
    if (encrypted && password.empty()) {
        LogError(subject, "zip entry is encrypted and no password is set");
        return kReadFailed;
    }
    QS_PACK_FILE file(zipPath);
    uint64_t start = 0;
    if (!file.stream || !FindPackedBytes(zip.pack, file.stream, fileName, localHeader, packLength, start)) {
        LogError(subject, "zip entry cannot be opened");
        return kReadFailed;
    }
    const uint64_t size = info.uncompressed_size;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size + 1]);
    if (!buffer) {
        LogError(subject, "no memory for " + std::to_string(size) + " bytes");
        return kReadFailed;
    }
    // The password only matters for encrypted entries; the others open without it.
    if (!ReadPackedBytes(file.stream, start, info, password, buffer.get(), subject)) return kReadFailed;
    buffer[size] = 0;
    content.data = std::move(buffer);
    content.size = int32_t(size);
    return kSuccess;
}
}  // namespace QOR
