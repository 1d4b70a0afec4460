#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// Reader of one loose data file, which may be packed: the magic "qorlzo", the unpacked size as a
// 32-bit little-endian number, then one LZO1X stream to the end of the file. A file without the
// magic is its own content. Failures are reported on standard error with the file's path.
class QCPackedFile {
public:
    static constexpr char kMagic[6] = {'q', 'o', 'r', 'l', 'z', 'o'};
    static constexpr int64_t kHeaderSize = 10;

    QCPackedFile() = default;
    ~QCPackedFile();
    QCPackedFile(const QCPackedFile&) = delete;
    QCPackedFile& operator=(const QCPackedFile&) = delete;

    // False when a file is already open, the file cannot be opened or its packed header is cut short.
    bool Open(const std::string& path);
    // Places exactly Size() bytes of content in the buffer, never more.
    bool Read(uint8_t* buffer);
    void Close();
    // The file's length in bytes without moving the read position; -1 when no file is open.
    int64_t FileSize() const;

    // The content's size: the header's for a packed file, the file's length otherwise.
    uint64_t Size() const { return size; }
    bool IsPacked() const { return packed; }
    // Whether Size() can be true: a packed stream unpacks to at most 256 times its length and
    // grows by at most a sixteenth when it does not compress; no content reaches 2 GiB.
    bool SizeIsPlausible() const;

private:
    std::FILE* file = nullptr;
    std::string path;
    uint64_t size = 0;
    bool packed = false;
};
