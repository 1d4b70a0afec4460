/*
 * Records a frame's calls in order, in a form that can be compared with another frame byte for
 * byte. A state call keeps its value in its record, while transforms and draws keep the place of
 * their data in the side stores. A batch is written into room at the end of the stores and joins
 * them only when it is added; copied batches take the same path.
 */
#include "engine/platform/QCDrawList.h"

#include <cstring>

namespace {
template <typename T>
bool SameBytes(const T* a, const T* b, int32_t count) {
    // A count of zero is settled first, since an empty store may have a null pointer, which memcmp
    // must not get.
    return count == 0 || std::memcmp(a, b, static_cast<size_t>(count) * sizeof(T)) == 0;
}
}  // namespace

void QCDrawList::Reset() {
    records.clear();
    transforms.clear();
    vertices.Reset();
    indices.Reset();
    points.Reset();
}

void QCDrawList::Add(Call call, int32_t value) {
    records.push_back(Record{call, value, 0, 0, 0, 0, 0});
}

void QCDrawList::AddTransform(const QS_MATRIX& transform) {
    Add(Call::Transform, static_cast<int32_t>(transforms.size()));
    transforms.push_back(transform);
}

QS_VERTEX* QCDrawList::VertexRoom(int32_t count) { return vertices.Room(count); }

uint16_t* QCDrawList::IndexRoom(int32_t count) { return indices.Room(count); }

void QCDrawList::AddBatch(QCRenderDevice::Primitive primitive, int32_t vertexCount, int32_t indexCount,
                          int32_t primitiveCount) {
    // The ends are read before the stores advance, so they are this batch's first vertex and
    // index. After a first batch of 4 vertices and 6 indices, the next starts at 4 and 6.
    records.push_back(Record{Call::Batch, static_cast<int32_t>(primitive), vertices.End(), vertexCount, indices.End(),
                             indexCount, primitiveCount});
    vertices.Advance(vertexCount);
    indices.Advance(indexCount);
}

void QCDrawList::CopyBatch(QCRenderDevice::Primitive primitive, const QS_VERTEX* source, int32_t vertexCount,
                           const uint16_t* sourceIndices, int32_t indexCount, int32_t primitiveCount) {
    std::memcpy(VertexRoom(vertexCount), source, static_cast<size_t>(vertexCount) * sizeof(QS_VERTEX));
    // Without an index source the passed count is dropped, so the record reads as drawn without
    // indices.
    if (sourceIndices == nullptr) indexCount = 0;
    if (indexCount > 0)
        std::memcpy(IndexRoom(indexCount), sourceIndices, static_cast<size_t>(indexCount) * sizeof(uint16_t));
    AddBatch(primitive, vertexCount, indexCount, primitiveCount);
}

void QCDrawList::CopyPoints(const QS_POINT_VERTEX* source, int32_t count) {
    std::memcpy(points.Room(count), source, static_cast<size_t>(count) * sizeof(QS_POINT_VERTEX));
    records.push_back(Record{Call::Points, 0, points.End(), count, 0, 0, 0});
    points.Advance(count);
}

// Bytes are compared, not numbers, so 0.0 and -0.0 count as a change. One count serves both lists
// because the size checks have already passed.
bool QCDrawList::operator==(const QCDrawList& other) const {
    // The sizes first: a frame that changed mostly changes them.
    return records.size() == other.records.size() && transforms.size() == other.transforms.size() &&
           VertexCount() == other.VertexCount() && IndexCount() == other.IndexCount() &&
           PointCount() == other.PointCount() &&
           SameBytes(records.data(), other.records.data(), static_cast<int32_t>(records.size())) &&
           SameBytes(transforms.data(), other.transforms.data(), static_cast<int32_t>(transforms.size())) &&
           SameBytes(Vertices(), other.Vertices(), VertexCount()) &&
           SameBytes(Indices(), other.Indices(), IndexCount()) && SameBytes(Points(), other.Points(), PointCount());
}

// A high mark, not the current frame's size: 100 vertices followed by a frame of 10 still count as
// 100 until the store starts again.
size_t QCDrawList::WrittenBytes() const {
    return vertices.WrittenBytes() + indices.WrittenBytes() + points.WrittenBytes();
}
