/*
 * Reads and writes numbers and length-prefixed texts in a fixed little-endian form, whatever the
 * machine's own byte order. All reading passes through Bytes, which keeps count of what is left
 * when the stream's end could be found, so that false lengths are refused early. Errors stay in
 * the stream's state, and later calls then do nothing.
 */
#include "engine/services/QORBinaryStream.h"

#include <algorithm>
#include <bit>

namespace {
constexpr size_t kPiece = 4096;

// The lowest byte comes first: 01 02 00 00 becomes 0x0201, which is 513.
template <typename T>
T Decode(const unsigned char* bytes) {
    using Unsigned = std::make_unsigned_t<T>;
    Unsigned value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<Unsigned>(static_cast<Unsigned>(bytes[i]) << (8 * i));
    return static_cast<T>(value);
}

// The inverse of Decode; going through the unsigned type, an int32_t of -2 is stored as FE FF FF
// FF.
template <typename T>
void Encode(T value, unsigned char* bytes) {
    using Unsigned = std::make_unsigned_t<T>;
    const auto bits = static_cast<Unsigned>(value);
    for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}
}  // namespace

// Measures the bytes from here to the end by seeking there and back. Where that cannot be done,
// the error is cleared so that reading still works, without the early checks.
QCBinaryReader::QCBinaryReader(std::istream& stream) : stream_(stream) {
    if (!stream_.good()) return;
    const std::istream::pos_type here = stream_.tellg();
    if (here == std::istream::pos_type(-1)) {
        stream_.clear();
        return;
    }
    stream_.seekg(0, std::ios::end);
    const std::istream::pos_type end = stream_.tellg();
    stream_.seekg(here);
    if (!stream_.good() || end == std::istream::pos_type(-1) || end < here) {
        stream_.clear();
        stream_.seekg(here);
        return;
    }
    measured_ = true;
    left_ = static_cast<uint64_t>(end - here);
}

bool QCBinaryReader::Fail() {
    stream_.setstate(std::ios::failbit);
    return false;
}

// A request beyond the known end fails before anything is consumed. The remaining count follows
// just the reads made here, so the stream must not be read or moved elsewhere while the reader is
// in use.
bool QCBinaryReader::Bytes(char* out, size_t size) {
    if (!stream_.good()) return false;
    if (measured_ && size > left_) return Fail();
    stream_.read(out, static_cast<std::streamsize>(size));
    if (static_cast<size_t>(stream_.gcount()) != size) return Fail();
    if (measured_) left_ -= size;
    return true;
}

template <typename T>
bool QCBinaryReader::Number(T& value) {
    unsigned char bytes[sizeof(T)];
    if (!Bytes(reinterpret_cast<char*>(bytes), sizeof bytes)) return false;
    value = Decode<T>(bytes);
    return true;
}

bool QCBinaryReader::U8(uint8_t& value) { return Number(value); }
bool QCBinaryReader::U32(uint32_t& value) { return Number(value); }
bool QCBinaryReader::I32(int32_t& value) { return Number(value); }
bool QCBinaryReader::I64(int64_t& value) { return Number(value); }

bool QCBinaryReader::F32(float& value) {
    uint32_t bits = 0;
    if (!U32(bits)) return false;
    value = std::bit_cast<float>(bits);
    return true;
}

bool QCBinaryReader::F64(double& value) {
    int64_t bits = 0;
    if (!I64(bits)) return false;
    value = std::bit_cast<double>(bits);
    return true;
}

bool QCBinaryReader::Text(std::string& value) {
    uint32_t length = 0;
    if (!U32(length)) return false;
    // Checked before the reserve, so a false length cannot cause a huge allocation.
    if (measured_ && length > left_) return Fail();
    std::string text;
    if (measured_) text.reserve(length);
    // Without a known end the text grows only by what actually arrives.
    for (size_t done = 0; done < length;) {
        // A length of 10000 is read as 4096, 4096 and 1808 bytes.
        const size_t piece = std::min<size_t>(kPiece, length - done);
        text.resize(done + piece);
        if (!Bytes(text.data() + done, piece)) return false;
        done += piece;
    }
    // The caller's text is replaced only once the whole of it has arrived.
    value = std::move(text);
    return true;
}

bool QCBinaryReader::Count(uint32_t& count, size_t elementSize) {
    uint32_t stored = 0;
    if (!U32(stored)) return false;
    // Dividing avoids the overflow a product could have: with 100 bytes left and elements of 8, 12
    // passes and 13 fails. The element size must be the smallest an element can take, or true
    // counts are refused; 0 turns the check off.
    if (measured_ && elementSize > 0 && stored > left_ / elementSize) return Fail();
    count = stored;
    return true;
}

void QCBinaryWriter::Bytes(const char* bytes, size_t size) {
    if (stream_.good()) stream_.write(bytes, static_cast<std::streamsize>(size));
}

template <typename T>
void QCBinaryWriter::Number(T value) {
    unsigned char bytes[sizeof(T)];
    Encode(value, bytes);
    Bytes(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void QCBinaryWriter::U8(uint8_t value) { Number(value); }
void QCBinaryWriter::U32(uint32_t value) { Number(value); }
void QCBinaryWriter::I32(int32_t value) { Number(value); }
void QCBinaryWriter::I64(int64_t value) { Number(value); }

void QCBinaryWriter::F32(float value) {
    U32(std::bit_cast<uint32_t>(value));
}

void QCBinaryWriter::F64(double value) {
    I64(std::bit_cast<int64_t>(value));
}

void QCBinaryWriter::Text(std::string_view value) {
    // The length field has 32 bits, so a longer text fails the stream before any of it is written.
    if (value.size() > UINT32_MAX) {
        stream_.setstate(std::ios::failbit);
        return;
    }
    U32(static_cast<uint32_t>(value.size()));
    Bytes(value.data(), value.size());
}
