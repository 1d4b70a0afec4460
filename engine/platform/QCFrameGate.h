#pragma once
#include <memory>

#include "engine/platform/QCDrawList.h"
#include "engine/platform/QCRenderDevice.h"

// Stands between the renderer and its device: passes every call on, and writes down those of an
// open frame in a draw list. A frame whose list equals the last one presented need not reach the
// screen again (`Unchanged`), unless something the list does not show has changed since: a device
// reset, a texture made or released, a read-back, a call between frames, or what the window asks
// for (`RedrawNextFrame`: an expose, a focus change).
//
// The renderer writes each batch straight into the list (`BatchRoom`) and draws it from there.
class QCFrameGate final : public QCRenderDevice {
public:
    // A frame larger than this is always presented: the list stops at a bound in a frame that
    // never ends.
    static constexpr int32_t kMostVertices = 32 * 8192;
    static constexpr int32_t kMostIndices = 3 * kMostVertices;

    struct Room {
        QS_VERTEX* vertices;
        uint16_t* indices;
    };

    explicit QCFrameGate(std::unique_ptr<QCRenderDevice> device);

    // Where the next batch goes: room for so many vertices and indices, held until the batch is
    // drawn or the frame ends.
    Room BatchRoom(int32_t vertexCount, int32_t indexCount);
    // Whether the open frame may be dropped: its list equals the last presented one and nothing
    // forces it.
    bool Unchanged() const;
    void RedrawNextFrame() { redraw = true; }
    // The last frame that reached the screen.
    const QCDrawList& Presented() const { return presented; }

    bool Create() override { return device->Create(); }
    bool IsCreated() const override { return device->IsCreated(); }
    bool Reset(int32_t outputWidth, int32_t outputHeight, int32_t vertexCapacity, int32_t indexCapacity,
               int32_t pointCapacity) override;
    Status TestStatus() override { return device->TestStatus(); }

    bool BeginScene() override;
    bool Clear(uint32_t argb) override;
    void EndScene() override { device->EndScene(); }
    void Present() override;
    void DropScene() override;

    void SetBlending(bool enabled) override;
    void SetAdditive(bool additive) override;
    void SetDepthTest(bool enabled) override;
    void SetLighting(bool enabled) override;
    void SetFilter(Filter filter) override;
    void SetPointSprites(bool enabled) override;
    void SetAddressModes(bool repeatU, bool repeatV) override;
    void SetAntialiasing(bool enabled) override;

    void SetTransform(const QS_MATRIX& transform) override;
    void BindTexture(uint32_t handle) override;
    // The renderer's batches lie where BatchRoom put them; others are copied.
    void DrawBatch(Primitive primitive, const QS_VERTEX* vertices, int32_t vertexCount, const uint16_t* indices,
                   int32_t indexCount, int32_t primitiveCount) override;
    void DrawPoints(const QS_POINT_VERTEX* ring, int32_t first, int32_t count) override;

    uint32_t CreateTexture(int32_t width, int32_t height, const uint8_t* texels, TexelFormat format) override;
    void DeleteTexture(uint32_t handle) override;
    int32_t MaxTextureSize() const override { return device->MaxTextureSize(); }

    bool ReadBackBuffer(QS_IMAGE& image) override;

private:
    // Writes a call of the open frame down; between frames it forces the next one.
    void Note(QCDrawList::Call call, int32_t value);
    void EndFrame();

    std::unique_ptr<QCRenderDevice> device;
    QCDrawList drawn;
    QCDrawList presented;
    bool inFrame = false;
    // The next frame reaches the screen whatever its list: nothing was presented yet, or the
    // screen may differ from the last list.
    bool redraw = true;
    // The open frame's list holds the whole frame.
    bool complete = true;
};
