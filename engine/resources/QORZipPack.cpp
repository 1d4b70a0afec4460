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
    return info.uncompressed_size <= stream * kDeflateRatio + 64;
}

// Reads the opened entry into a buffer of size + 1 bytes; true when exactly size bytes came.
bool ReadOpenEntry(unzFile pack, uint8_t* buffer, uint64_t size, uint64_t& got) {
    got = 0;
    while (got <= size) {
        unsigned chunk = unsigned(std::min<uint64_t>(size + 1 - got, 1u << 30));
        int read = unzReadCurrentFile(pack, buffer + got, chunk);
        if (read < 0) return false;
        if (read == 0) break;
        got += uint64_t(read);
    }
    return got == size;
}

bool ReadPlain(unzFile pack, const unz_file_info64& info, uint8_t* buffer, const std::string& subject) {
    if (unzOpenCurrentFile(pack) != UNZ_OK) {
        LogError(subject, "zip entry cannot be opened");
        return false;
    }
    uint64_t got = 0;
    bool complete = ReadOpenEntry(pack, buffer, info.uncompressed_size, got);
    int closed = unzCloseCurrentFile(pack);
    if (!complete) {
        LogError(subject, "zip entry is damaged: " + std::to_string(got) + " bytes of " +
                              std::to_string(info.uncompressed_size) + " could be read");
        return false;
    }
    if (closed == UNZ_CRCERROR) {
        LogError(subject, "zip entry fails its CRC check");
        return false;
    }
    if (closed != UNZ_OK) {
        LogError(subject, "zip entry cannot be closed cleanly");
        return false;
    }
    return true;
}

// The traditional PKWARE encryption. Debian's minizip is built without it, so encrypted entries
// are read raw, decrypted here and inflated with zlib.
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

bool ReadEncrypted(unzFile pack, const unz_file_info64& info, const std::string& password, uint8_t* buffer,
                   const std::string& subject) {
    const uint64_t size = info.uncompressed_size;
    const bool deflated = info.compression_method == Z_DEFLATED;
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(pack, &method, &level, 1) != UNZ_OK) {
        LogError(subject, "zip entry cannot be opened");
        return false;
    }
    QC_ZIP_CRYPT crypt(password);
    uint8_t header[kEncryptionHeader];
    bool ok = unzReadCurrentFile(pack, header, unsigned(kEncryptionHeader)) == int(kEncryptionHeader);
    crypt.Decrypt(header, kEncryptionHeader);
    // The header's last byte repeats the CRC's top byte, or the time's when sizes follow the data.
    uint8_t check = (info.flag & 8) ? uint8_t(info.dosDate >> 8) : uint8_t(info.crc >> 24);
    if (!ok || header[kEncryptionHeader - 1] != check) {
        unzCloseCurrentFile(pack);
        LogError(subject, ok ? "zip entry cannot be decrypted: the password is wrong" : "zip entry is cut short");
        return false;
    }

    z_stream inflater{};
    if (deflated && inflateInit2(&inflater, -MAX_WBITS) != Z_OK) {
        unzCloseCurrentFile(pack);
        LogError(subject, "zlib cannot be initialised");
        return false;
    }
    std::vector<uint8_t> chunk(1 << 16);
    uint64_t produced = 0;
    bool ended = !deflated;
    for (;;) {
        int read = unzReadCurrentFile(pack, chunk.data(), unsigned(chunk.size()));
        if (read < 0) ok = false;
        if (read <= 0) break;
        crypt.Decrypt(chunk.data(), size_t(read));
        if (!deflated) {
            if (produced + uint64_t(read) > size) {
                ok = false;
                break;
            }
            std::memcpy(buffer + produced, chunk.data(), size_t(read));
            produced += uint64_t(read);
            continue;
        }
        inflater.next_in = chunk.data();
        inflater.avail_in = uInt(read);
        // One byte of room more than stated, so that a longer stream shows.
        while (inflater.avail_in > 0 && !ended) {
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
        }
        if (!ok) break;
    }
    if (deflated) inflateEnd(&inflater);
    unzCloseCurrentFile(pack);
    if (!ok || !ended || produced != size) {
        LogError(subject, "zip entry is damaged: its stream does not give its " + std::to_string(size) + " bytes");
        return false;
    }
    if (crc32(0, buffer, uInt(size)) != info.crc) {
        LogError(subject, "zip entry fails its CRC check (damaged, or the password is wrong)");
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
    if (!SizesArePossible(info, FileLength(zipPath))) {
        LogError(subject, "zip entry claims " + std::to_string(info.uncompressed_size) + " bytes unpacked from " +
                              std::to_string(info.compressed_size) + " packed bytes, which is impossible");
        return kReadFailed;
    }
    const bool encrypted = (info.flag & 1) != 0;
    if (encrypted && password.empty()) {
        LogError(subject, "zip entry is encrypted and no password is set");
        return kReadFailed;
    }
    const uint64_t size = info.uncompressed_size;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size + 1]);
    if (!buffer) {
        LogError(subject, "no memory for " + std::to_string(size) + " bytes");
        return kReadFailed;
    }
    // The password only matters for encrypted entries; the others open without it.
    bool read = encrypted ? ReadEncrypted(zip.pack, info, password, buffer.get(), subject)
                          : ReadPlain(zip.pack, info, buffer.get(), subject);
    if (!read) return kReadFailed;
    buffer[size] = 0;
    content.data = std::move(buffer);
    content.size = int32_t(size);
    return kSuccess;
}
}  // namespace QOR
