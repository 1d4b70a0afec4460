#include "engine/platform/QCDrawList.h"

#include <cstring>

namespace {
template <typename T>
T* Room(std::vector<T>& store, int32_t end, int32_t count) {
    const size_t needed = static_cast<size_t>(end) + static_cast<size_t>(count);
    if (store.size() < needed) store.resize(needed);
    return store.data() + end;
}

template <typename T>
bool SameBytes(const T* a, const T* b, int32_t count) {
    return count == 0 || std::memcmp(a, b, static_cast<size_t>(count) * sizeof(T)) == 0;
}
}  // namespace

void QCDrawList::Reset() {
    records.clear();
    transforms.clear();
    vertexEnd = indexEnd = pointEnd = 0;
}

void QCDrawList::Add(Call call, int32_t value) {
    records.push_back(Record{call, value, 0, 0, 0, 0, 0});
}

void QCDrawList::AddTransform(const QS_MATRIX& transform) {
    Add(Call::Transform, static_cast<int32_t>(transforms.size()));
    transforms.push_back(transform);
}

QS_VERTEX* QCDrawList::VertexRoom(int32_t count) { return Room(vertices, vertexEnd, count); }

uint16_t* QCDrawList::IndexRoom(int32_t count) { return Room(indices, indexEnd, count); }

void QCDrawList::AddBatch(QCRenderDevice::Primitive primitive, int32_t vertexCount, int32_t indexCount,
                          int32_t primitiveCount) {
    records.push_back(Record{Call::Batch, static_cast<int32_t>(primitive), vertexEnd, vertexCount, indexEnd, indexCount,
                             primitiveCount});
    vertexEnd += vertexCount;
    indexEnd += indexCount;
}

void QCDrawList::CopyBatch(QCRenderDevice::Primitive primitive, const QS_VERTEX* source, int32_t vertexCount,
                           const uint16_t* sourceIndices, int32_t indexCount, int32_t primitiveCount) {
    std::memcpy(VertexRoom(vertexCount), source, static_cast<size_t>(vertexCount) * sizeof(QS_VERTEX));
    if (sourceIndices == nullptr) indexCount = 0;
    if (indexCount > 0)
        std::memcpy(IndexRoom(indexCount), sourceIndices, static_cast<size_t>(indexCount) * sizeof(uint16_t));
    AddBatch(primitive, vertexCount, indexCount, primitiveCount);
}

void QCDrawList::CopyPoints(const QS_POINT_VERTEX* source, int32_t count) {
    std::memcpy(Room(points, pointEnd, count), source, static_cast<size_t>(count) * sizeof(QS_POINT_VERTEX));
    records.push_back(Record{Call::Points, 0, pointEnd, count, 0, 0, 0});
    pointEnd += count;
}

bool QCDrawList::operator==(const QCDrawList& other) const {
    // The sizes first: a frame that changed mostly changes them.
    return records.size() == other.records.size() && transforms.size() == other.transforms.size() &&
           vertexEnd == other.vertexEnd && indexEnd == other.indexEnd && pointEnd == other.pointEnd &&
           SameBytes(records.data(), other.records.data(), static_cast<int32_t>(records.size())) &&
           SameBytes(transforms.data(), other.transforms.data(), static_cast<int32_t>(transforms.size())) &&
           SameBytes(vertices.data(), other.vertices.data(), vertexEnd) &&
           SameBytes(indices.data(), other.indices.data(), indexEnd) &&
           SameBytes(points.data(), other.points.data(), pointEnd);
}
