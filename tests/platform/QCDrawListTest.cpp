// What a draw list holds on to: the room a batch asks for is not written, and what one huge frame
// wrote is given back once ordinary frames have followed it for a while, without a steady frame
// allocating anything.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/QCDrawList.h"
#include "tests/support/QCAllocationProbe.h"

namespace {
// The room the renderer asks of each batch, and an ordinary frame's use of it.
constexpr int32_t kBatchRoom = 8192;
constexpr int32_t kOrdinaryQuads = 60;
// Frames enough for the lists to settle twice over.
constexpr int kSettlingFrames = 120;

// A frame as the renderer writes it: batches of quads in the room of each, then the reset.
void Frame(QCDrawList& list, int32_t quads, uint32_t colour = 0xFF336699) {
    while (quads > 0) {
        const int32_t batch = quads < kBatchRoom / 4 ? quads : kBatchRoom / 4;
        QS_VERTEX* vertices = list.VertexRoom(kBatchRoom);
        uint16_t* indices = list.IndexRoom(3 * kBatchRoom / 2);
        for (int32_t quad = 0; quad < batch; ++quad) {
            for (int32_t corner = 0; corner < 4; ++corner) vertices[quad * 4 + corner] = QS_VERTEX{0, 0, 0, 0, 0, 0, colour, 0, 0};
            const uint16_t first = static_cast<uint16_t>(quad * 4);
            const uint16_t six[6] = {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                                     first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3)};
            for (int32_t index = 0; index < 6; ++index) indices[quad * 6 + index] = six[index];
        }
        list.AddBatch(QCRenderDevice::Primitive::Triangles, batch * 4, batch * 6, batch * 2);
        quads -= batch;
    }
    list.Reset();
}

constexpr size_t QuadBytes(int32_t quads) {
    return static_cast<size_t>(quads) * (4 * sizeof(QS_VERTEX) + 6 * sizeof(uint16_t));
}

TEST(QCDrawList, OnlyWhatABatchWritesIsHeldNotTheRoomItAskedFor) {
    QCDrawList list;
    for (int frame = 0; frame < 3; ++frame) Frame(list, kOrdinaryQuads);
    EXPECT_EQ(list.WrittenBytes(), QuadBytes(kOrdinaryQuads));
}

TEST(QCDrawList, AHugeFrameIsGivenBackOnceOrdinaryFramesFollowAndASteadyFrameAllocatesNothing) {
    QCDrawList list;
    Frame(list, kOrdinaryQuads);
    constexpr int32_t kHugeQuads = 40000;
    Frame(list, kHugeQuads);
    EXPECT_EQ(list.WrittenBytes(), QuadBytes(kHugeQuads));
    for (int frame = 0; frame < kSettlingFrames; ++frame) Frame(list, kOrdinaryQuads);
    EXPECT_EQ(list.WrittenBytes(), QuadBytes(kOrdinaryQuads)) << "the huge frame's stores were given back";

    QCAllocationProbe probe;
    for (int frame = 0; frame < 2 * kSettlingFrames; ++frame) Frame(list, kOrdinaryQuads);
    EXPECT_EQ(probe.Count(), 0u) << "the largest was " << probe.Largest() << " bytes";
}

// Large frames that stay large keep their stores: giving them back would only allocate again.
TEST(QCDrawList, FramesThatStayLargeKeepTheirStoresAndAllocateNothing) {
    QCDrawList list;
    constexpr int32_t kLargeQuads = 12000;
    for (int frame = 0; frame < 3; ++frame) Frame(list, kLargeQuads);
    QCAllocationProbe probe;
    for (int frame = 0; frame < 2 * kSettlingFrames; ++frame) Frame(list, frame % 2 == 0 ? kLargeQuads : kLargeQuads / 3);
    EXPECT_EQ(probe.Count(), 0u) << "the largest was " << probe.Largest() << " bytes";
    EXPECT_EQ(list.WrittenBytes(), QuadBytes(kLargeQuads));
}

// A copy holds the same calls and elements.
TEST(QCDrawList, ACopyEqualsItsOriginal) {
    QCDrawList list;
    QS_VERTEX* vertices = list.VertexRoom(kBatchRoom);
    uint16_t* indices = list.IndexRoom(3);
    for (int32_t corner = 0; corner < 3; ++corner) {
        vertices[corner] = QS_VERTEX{static_cast<float>(corner), 1, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0};
        indices[corner] = static_cast<uint16_t>(corner);
    }
    list.AddBatch(QCRenderDevice::Primitive::Triangles, 3, 3, 1);
    const QS_POINT_VERTEX point{1, 2, 0, 4, 0xFF00FF00};
    list.CopyPoints(&point, 1);
    const QCDrawList copy = list;
    EXPECT_TRUE(copy == list);
    EXPECT_EQ(copy.VertexCount(), 3);
    EXPECT_EQ(copy.PointCount(), 1);
    EXPECT_EQ(copy.Vertices()[2].x, 2.0f);
}
}  // namespace
