/*
 * Helpers that judge drawing results: one compares two colours channel by channel, the other turns
 * recorded vertices into rectangles.
 */
#include "tests/support/QORDrawProbes.h"

#include <cstdio>
#include <cstdlib>

#include "engine/platform/QCRecordingDevice.h"

namespace QOR::Test {
testing::AssertionResult NearARGB(uint32_t actual, uint32_t expected, int tolerance) {
    // With a tolerance of 2, ff464444 matches ff444444, but ff474444 differs by 3 in red and
    // fails. The message shows both whole words.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>(actual >> shift & 0xFF);
        const int e = static_cast<int>(expected >> shift & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "%08x is not %08x", actual, expected);
            return testing::AssertionFailure() << text;
        }
    }
    return testing::AssertionSuccess();
}

std::vector<DrawnQuad> RecordedQuads(const QCRecordingDevice& device) {
    std::vector<DrawnQuad> quads;
    for (const auto& batch : device.batches) {
        // Vertices i and i + 2 are taken as opposite corners. Adding 3 on the left avoids unsigned
        // wrap-around for an empty batch and skips an incomplete tail: 6 vertices give one quad.
        for (size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
            quads.push_back({batch.vertices[i].x, batch.vertices[i].y, batch.vertices[i + 2].x,
                             batch.vertices[i + 2].y});
        }
    }
    return quads;
}
}  // namespace QOR::Test
