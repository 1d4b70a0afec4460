/*
 * Reads a loose file that is either plain or LZO-packed. Open tells the two apart by the magic,
 * learns the content's size and leaves the file positioned at the content. The caller then
 * provides a buffer of Size() bytes, and Read fills it, checking first that the size is
 * believable. Checking SizeIsPlausible before allocating keeps a damaged header from asking for a
 * huge buffer.
 */
#include "engine/resources/QCPackedFile.h"

#include <lzo/lzo1x.h>

#include <cstring>
#include <limits>
#include <memory>

#include "engine/core/QORLog.h"

namespace {
// Content is handed on with a terminating 0 counted in a signed 32-bit size.
constexpr uint64_t kLargestContent = std::numeric_limits<int32_t>::max() - 1;

// The library is initialised once, on first use; a failure is remembered and not retried.
bool InitLzo() {
    static const bool ready = lzo_init() == LZO_E_OK;
    return ready;
}
}  // namespace

QCPackedFile::~QCPackedFile() { Close(); }

bool QCPackedFile::Open(const std::string& filePath) {
    // The file already open stays open and usable.
    if (file) return false;
    file = std::fopen(filePath.c_str(), "rb");
    if (!file) {
        QOR::LogError(filePath, "cannot be opened");
        return false;
    }
    path = filePath;
    packed = false;
    unsigned char header[kHeaderSize];
    size_t got = std::fread(header, 1, sizeof kMagic, file);
    // A file shorter than the magic fails this test and counts as plain content.
    if (got == sizeof kMagic && std::memcmp(header, kMagic, sizeof kMagic) == 0) {
        if (std::fread(header + sizeof kMagic, 1, 4, file) != 4) {
            QOR::LogError(path, "packed header is cut short");
            Close();
            return false;
        }
        if (!InitLzo()) {
            QOR::LogError(path, "the LZO library cannot be initialised");
            Close();
            return false;
        }
        packed = true;
        // Lowest byte first: 00 10 00 00 (hex) is 4096. Each byte is widened before the shift, so
        // a high top byte cannot turn the size negative.
        size = uint64_t(header[6]) | uint64_t(header[7]) << 8 | uint64_t(header[8]) << 16 |
               uint64_t(header[9]) << 24;
        return true;
    }
    // The magic test consumed up to six bytes that belong to the content.
    std::rewind(file);
    int64_t length = FileSize();
    if (length < 0) {
        QOR::LogError(path, "its length cannot be read");
        Close();
        return false;
    }
    size = uint64_t(length);
    return true;
}

bool QCPackedFile::SizeIsPlausible() const {
    if (size > kLargestContent) return false;
    if (!packed) return true;
    int64_t stream = FileSize() - kHeaderSize;
    // Also catches a failed FileSize: -1 less the header is negative.
    if (stream <= 0) return false;
    uint64_t length = uint64_t(stream);
    // A stream of 100 bytes may claim at most 25664 bytes of content; content of 1600 bytes allows
    // a stream of at most 1600 + 100 + 67 = 1767.
    return size <= length * 256 + 64 && length <= size + size / 16 + 67;
}

// Starts where Open left the position and does not rewind, so content is read once per Open.
bool QCPackedFile::Read(uint8_t* buffer) {
    if (!file || !buffer) return false;
    if (!SizeIsPlausible()) {
        QOR::LogError(path, packed ? "packed size does not fit its stream" : "file is too large");
        return false;
    }
    if (!packed) {
        if (std::fread(buffer, 1, size, file) == size) return true;
        QOR::LogError(path, "read failed");
        return false;
    }
    size_t length = size_t(FileSize() - kHeaderSize);
    std::unique_ptr<uint8_t[]> stream(new uint8_t[length]);
    if (std::fread(stream.get(), 1, length, file) != length) {
        QOR::LogError(path, "read failed");
        return false;
    }
    // In: the room in the buffer, which the decompressor will not exceed. Out: the bytes produced,
    // where fewer than stated is also an error.
    lzo_uint unpacked = lzo_uint(size);
    int result = lzo1x_decompress_safe(stream.get(), length, buffer, &unpacked, nullptr);
    if (result != LZO_E_OK || unpacked != size) {
        QOR::LogError(path, "packed stream is broken or does not unpack to its stated size");
        return false;
    }
    return true;
}

// May be called repeatedly, and the object can open another file afterwards. Size and IsPacked
// keep their last values.
void QCPackedFile::Close() {
    if (file) std::fclose(file);
    file = nullptr;
}

int64_t QCPackedFile::FileSize() const {
    if (!file) return -1;
    long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    long length = std::ftell(file);
    // Read relies on the position, so it is put back after the visit to the end.
    std::fseek(file, position, SEEK_SET);
    return length;
}
