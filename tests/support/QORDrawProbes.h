#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class QCRecordingDevice;

// What tests read back from a drawing: pixels of a frame, quads sent to a recording device.
namespace QOR::Test {
// Each channel of two A8R8G8B8 words within a tolerance.
testing::AssertionResult NearARGB(uint32_t actual, uint32_t expected, int tolerance = 2);

// A quad by its first and third corners.
struct DrawnQuad {
    float left, top, right, bottom;
};
// Every four recorded vertices of the device's batches, as quads, in drawing order.
std::vector<DrawnQuad> RecordedQuads(const QCRecordingDevice& device);
}  // namespace QOR::Test
