#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/QS_MATRIX.h"
#include "engine/core/QS_VERTEX.h"
#include "engine/platform/QCDrawStore.h"
#include "engine/platform/QCRenderDevice.h"

// One frame's work for a render device in the order it was asked: each state, transform, texture,
// clear and draw call as a small record, and the vertices, indices and points of the draws one
// after another in three stores. The renderer keeps the frame it draws and the last one it
// presented, to tell an unchanged frame; the OpenGL device keeps the frame it has been asked for,
// to upload its vertices once.
class QCDrawList {
public:
    enum class Call : int32_t {
        Clear,
        Blending,
        Additive,
        DepthTest,
        Lighting,
        Filter,
        PointSprites,
        AddressModes,
        Antialiasing,
        Transform,
        Texture,
        Batch,
        Points,
    };
    // Plain words only, so that two lists compare byte for byte.
    struct Record {
        Call call;
        // The call's value: a colour, a switch, a filter, address bits, a texture, the index of a
        // transform; for a draw, its primitive.
        int32_t value;
        int32_t firstVertex;  // or the first point
        int32_t vertexCount;  // or the point count
        int32_t firstIndex;
        int32_t indexCount;  // 0: drawn without indices
        int32_t primitiveCount;
    };

    void Reset();
    bool Empty() const { return records.empty(); }

    void Add(Call call, int32_t value);
    void AddTransform(const QS_MATRIX& transform);
    // Room at the end of the stores for the next batch, which is written there in place and then
    // added; the pointers hold until the next call for room or the next reset.
    QS_VERTEX* VertexRoom(int32_t count);
    uint16_t* IndexRoom(int32_t count);
    void AddBatch(QCRenderDevice::Primitive primitive, int32_t vertexCount, int32_t indexCount, int32_t primitiveCount);
    // The same for a batch that lies elsewhere: its vertices and indices are copied in.
    void CopyBatch(QCRenderDevice::Primitive primitive, const QS_VERTEX* vertices, int32_t vertexCount,
                   const uint16_t* indices, int32_t indexCount, int32_t primitiveCount);
    void CopyPoints(const QS_POINT_VERTEX* points, int32_t count);

    const std::vector<Record>& Records() const { return records; }
    const QS_MATRIX& Transform(int32_t index) const { return transforms[static_cast<size_t>(index)]; }
    const QS_VERTEX* Vertices() const { return vertices.Data(); }
    int32_t VertexCount() const { return vertices.End(); }
    const uint16_t* Indices() const { return indices.Data(); }
    int32_t IndexCount() const { return indices.End(); }
    const QS_POINT_VERTEX* Points() const { return points.Data(); }
    int32_t PointCount() const { return points.End(); }
    // The bytes of vertices, indices and points the stores have written since they last started.
    size_t WrittenBytes() const;

    // The same calls with the same vertices, indices and points.
    bool operator==(const QCDrawList& other) const;

private:
    std::vector<Record> records;
    std::vector<QS_MATRIX> transforms;
    QCDrawStore<QS_VERTEX> vertices;
    QCDrawStore<uint16_t> indices;
    QCDrawStore<QS_POINT_VERTEX> points;
};
