#pragma once
#include <cstdint>

#include "engine/core/QS_MATRIX.h"
#include "engine/core/QS_VERTEX.h"

struct QS_IMAGE;

// The narrow wall between the renderer's batching and state logic and a graphics API. The
// renderer decides what is drawn and which state changes; a device only carries it out.
class QCRenderDevice {
public:
    enum class Status { Ready, Lost, NeedsReset };
    enum class Filter { Point, Linear, Anisotropic };
    enum class Primitive { Points, Lines, Triangles };
    // Rgba: 4 bytes a texel, R, G, B, A. WhiteAlpha: 1 byte a texel, the alpha of a white texel.
    enum class TexelFormat { Rgba, WhiteAlpha };

    virtual ~QCRenderDevice() = default;

    // Creates the context or device; false when none can be had.
    virtual bool Create() = 0;
    virtual bool IsCreated() const = 0;
    // Rebuilds the buffers (capacities in vertices, indices and points) for an output of the
    // given size and restores the fixed states; false leaves the device without buffers.
    virtual bool Reset(int32_t outputWidth, int32_t outputHeight, int32_t vertexCapacity,
                       int32_t indexCapacity, int32_t pointCapacity) = 0;
    virtual Status TestStatus() = 0;

    virtual bool BeginScene() = 0;
    virtual bool Clear(uint32_t argb) = 0;
    virtual void EndScene() = 0;
    virtual void Present() = 0;
    // Ends the scene without showing it: what it asked for is dropped undrawn, and the window
    // keeps showing the last presented frame.
    virtual void DropScene() = 0;

    virtual void SetBlending(bool enabled) = 0;
    virtual void SetAdditive(bool additive) = 0;
    virtual void SetDepthTest(bool enabled) = 0;
    virtual void SetLighting(bool enabled) = 0;
    virtual void SetFilter(Filter filter) = 0;
    virtual void SetPointSprites(bool enabled) = 0;
    virtual void SetAddressModes(bool repeatU, bool repeatV) = 0;
    virtual void SetAntialiasing(bool enabled) = 0;

    // World x view x projection of the next draws, row-vector convention.
    virtual void SetTransform(const QS_MATRIX& transform) = 0;
    // Binds a texture by its handle; 0 binds none.
    virtual void BindTexture(uint32_t handle) = 0;
    // Draws a batch; indices may be null (then the vertices are drawn in order).
    virtual void DrawBatch(Primitive primitive, const QS_VERTEX* vertices, int32_t vertexCount,
                           const uint16_t* indices, int32_t indexCount, int32_t primitiveCount) = 0;
    // Draws count points of the point ring from index first.
    virtual void DrawPoints(const QS_POINT_VERTEX* ring, int32_t first, int32_t count) = 0;

    // A texture from rows of texels of the format (null: transparent black); 0 on failure.
    virtual uint32_t CreateTexture(int32_t width, int32_t height, const uint8_t* texels, TexelFormat format) = 0;
    virtual void DeleteTexture(uint32_t handle) = 0;
    virtual int32_t MaxTextureSize() const = 0;

    // The back buffer as it stands, rows from the top.
    virtual bool ReadBackBuffer(QS_IMAGE& image) = 0;
};
