#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

// Little-endian values on a byte stream, as the binary player form stores them. Each value is
// read or written only while the stream is still good.
//
// Lengths and counts come from the stream, so the reader checks them against the bytes the
// stream still holds (known when it can seek) before it reserves anything, and reads a text of
// unknown extent in small pieces: a lying length fails the stream instead of allocating.
class QCBinaryReader {
public:
    explicit QCBinaryReader(std::istream& stream);

    bool U8(uint8_t& value);
    bool U32(uint32_t& value);
    bool I32(int32_t& value);
    bool I64(int64_t& value);
    bool F32(float& value);
    bool F64(double& value);
    // An unsigned 32-bit byte length, then that many bytes.
    bool Text(std::string& value);
    // A count of elements of at least elementSize bytes each; fails when they cannot all follow.
    bool Count(uint32_t& count, size_t elementSize);
    bool Good() const { return stream_.good(); }

private:
    bool Bytes(char* out, size_t size);
    bool Fail();
    template <typename T>
    bool Number(T& value);

    std::istream& stream_;
    bool measured_ = false;
    uint64_t left_ = 0;
};

class QCBinaryWriter {
public:
    explicit QCBinaryWriter(std::ostream& stream) : stream_(stream) {}

    void U8(uint8_t value);
    void U32(uint32_t value);
    void I32(int32_t value);
    void I64(int64_t value);
    void F32(float value);
    void F64(double value);
    // The byte length as an unsigned 32-bit number, then the bytes; a text of 4 GB or more fails
    // the stream.
    void Text(std::string_view value);
    bool Good() const { return stream_.good(); }

private:
    void Bytes(const char* bytes, size_t size);
    template <typename T>
    void Number(T value);

    std::ostream& stream_;
};
