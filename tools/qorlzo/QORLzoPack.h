#pragma once
// The packing half of the packed loose-file form, shared by the qorlzo tool and the tests that
// make packed fixtures. The engine itself only reads the form.
#include <lzo/lzo1x.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace QOR {
// The whole packed file for the content: "qorlzo", the size as 32-bit little-endian, the LZO1X
// stream (lzo1x_1 when fast, else lzo1x_999). Empty when the content cannot be packed.
inline std::vector<unsigned char> PackLzo(const std::vector<unsigned char>& content, bool fast) {
    // The engine hands content on in a signed 32-bit size with a terminating 0 counted.
    if (content.size() > size_t(std::numeric_limits<int32_t>::max() - 1) || lzo_init() != LZO_E_OK) return {};
    const size_t header = 10;
    // LZO1X's worst case: incompressible data grows by a sixteenth plus a few bytes.
    std::vector<unsigned char> packed(header + content.size() + content.size() / 16 + 64 + 3);
    std::vector<unsigned char> work(fast ? LZO1X_1_MEM_COMPRESS : LZO1X_999_MEM_COMPRESS);
    lzo_uint streamSize = 0;
    int result = fast ? lzo1x_1_compress(content.data(), content.size(), packed.data() + header, &streamSize, work.data())
                      : lzo1x_999_compress(content.data(), content.size(), packed.data() + header, &streamSize,
                                           work.data());
    if (result != LZO_E_OK) return {};

    // A stream that would not read back is never handed out.
    std::vector<unsigned char> check(content.size() + 1);
    lzo_uint checkSize = content.size();
    if (lzo1x_decompress_safe(packed.data() + header, streamSize, check.data(), &checkSize, nullptr) != LZO_E_OK ||
        checkSize != content.size() || !std::equal(content.begin(), content.end(), check.begin())) {
        return {};
    }
    const uint32_t size = uint32_t(content.size());
    const unsigned char start[header] = {'q', 'o', 'r', 'l', 'z', 'o', uint8_t(size), uint8_t(size >> 8),
                                         uint8_t(size >> 16), uint8_t(size >> 24)};
    std::copy(start, start + header, packed.begin());
    packed.resize(header + streamSize);
    return packed;
}
}  // namespace QOR
