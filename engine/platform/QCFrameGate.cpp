/*
 * Wraps a render device, records the calls of the open frame and tells whether that frame differs
 * from the last one presented. BeginScene opens a frame; state and draw calls are then written
 * into the `drawn` list and passed on to the device, until Present or DropScene closes the frame.
 * Present makes the recorded list the one later frames are compared with, while DropScene leaves
 * that list as it was. `redraw` collects the reasons to present that a list cannot show.
 */
#include "engine/platform/QCFrameGate.h"

#include <utility>

QCFrameGate::QCFrameGate(std::unique_ptr<QCRenderDevice> device) : device(std::move(device)) {}

// The bound is 262,144 vertices: a list holding 262,000 that is asked for 200 more would reach
// 262,200, so it is emptied first. `complete` then stays false until the frame ends, so the
// batches recorded afterwards cannot pass for a whole frame.
QCFrameGate::Room QCFrameGate::BatchRoom(int32_t vertexCount, int32_t indexCount) {
    if (drawn.VertexCount() + vertexCount > kMostVertices || drawn.IndexCount() + indexCount > kMostIndices) {
        // Such a frame is never compared: the list starts again, and the frame and the next one
        // are presented.
        drawn.Reset();
        complete = false;
    }
    return Room{drawn.VertexRoom(vertexCount), drawn.IndexRoom(indexCount)};
}

// The flags come first, so the lists are compared only when the answer depends on them.
bool QCFrameGate::Unchanged() const { return !redraw && complete && drawn == presented; }

bool QCFrameGate::Reset(int32_t outputWidth, int32_t outputHeight, int32_t vertexCapacity, int32_t indexCapacity,
                        int32_t pointCapacity) {
    redraw = true;
    return device->Reset(outputWidth, outputHeight, vertexCapacity, indexCapacity, pointCapacity);
}

// If the device refuses the scene, no frame is open: calls made after that are not recorded and
// force the next frame instead.
bool QCFrameGate::BeginScene() {
    inFrame = device->BeginScene();
    return inFrame;
}

bool QCFrameGate::Clear(uint32_t argb) {
    Note(QCDrawList::Call::Clear, static_cast<int32_t>(argb));
    return device->Clear(argb);
}

void QCFrameGate::Present() {
    device->Present();
    // The swap hands the older list's storage to the next frame, and EndFrame empties it.
    // `complete` has to be read before EndFrame sets it back to true. A redraw asked for during
    // this frame is settled here, as the frame has just been presented.
    std::swap(drawn, presented);
    // An incomplete list tells nothing about the screen.
    redraw = !complete;
    EndFrame();
}

// `presented` and `redraw` are left alone, so a redraw still pending when a frame is dropped
// applies to the next one.
void QCFrameGate::DropScene() {
    device->DropScene();
    EndFrame();
}

void QCFrameGate::EndFrame() {
    drawn.Reset();
    complete = true;
    inFrame = false;
}

void QCFrameGate::Note(QCDrawList::Call call, int32_t value) {
    if (inFrame) {
        drawn.Add(call, value);
    } else {
        redraw = true;
    }
}

void QCFrameGate::SetBlending(bool enabled) {
    Note(QCDrawList::Call::Blending, enabled);
    device->SetBlending(enabled);
}

void QCFrameGate::SetAdditive(bool additive) {
    Note(QCDrawList::Call::Additive, additive);
    device->SetAdditive(additive);
}

void QCFrameGate::SetDepthTest(bool enabled) {
    Note(QCDrawList::Call::DepthTest, enabled);
    device->SetDepthTest(enabled);
}

void QCFrameGate::SetLighting(bool enabled) {
    Note(QCDrawList::Call::Lighting, enabled);
    device->SetLighting(enabled);
}

void QCFrameGate::SetFilter(Filter filter) {
    Note(QCDrawList::Call::Filter, static_cast<int32_t>(filter));
    device->SetFilter(filter);
}

void QCFrameGate::SetPointSprites(bool enabled) {
    Note(QCDrawList::Call::PointSprites, enabled);
    device->SetPointSprites(enabled);
}

void QCFrameGate::SetAddressModes(bool repeatU, bool repeatV) {
    // Both switches share one value: repeating along V alone records 2, along both 3, so the four
    // combinations compare as different.
    Note(QCDrawList::Call::AddressModes, (repeatU ? 1 : 0) | (repeatV ? 2 : 0));
    device->SetAddressModes(repeatU, repeatV);
}

void QCFrameGate::SetAntialiasing(bool enabled) {
    Note(QCDrawList::Call::Antialiasing, enabled);
    device->SetAntialiasing(enabled);
}

void QCFrameGate::SetTransform(const QS_MATRIX& transform) {
    if (inFrame) {
        drawn.AddTransform(transform);
    } else {
        redraw = true;
    }
    device->SetTransform(transform);
}

void QCFrameGate::BindTexture(uint32_t handle) {
    Note(QCDrawList::Call::Texture, static_cast<int32_t>(handle));
    device->BindTexture(handle);
}

void QCFrameGate::DrawBatch(Primitive primitive, const QS_VERTEX* vertices, int32_t vertexCount,
                            const uint16_t* indices, int32_t indexCount, int32_t primitiveCount) {
    if (!inFrame) {
        redraw = true;
    } else if (vertices == drawn.VertexRoom(0) && (indices == nullptr || indices == drawn.IndexRoom(0))) {
        // The pointers are the list's own write position, so the data is already in place. Without
        // an index array the index count is recorded as 0, whatever the caller passed.
        drawn.AddBatch(primitive, vertexCount, indices != nullptr ? indexCount : 0, primitiveCount);
    } else {
        drawn.CopyBatch(primitive, vertices, vertexCount, indices, indexCount, primitiveCount);
    }
    device->DrawBatch(primitive, vertices, vertexCount, indices, indexCount, primitiveCount);
}

void QCFrameGate::DrawPoints(const QS_POINT_VERTEX* ring, int32_t first, int32_t count) {
    if (inFrame) {
        // The list gets the points themselves but not `first`: the same points taken from another
        // place in the ring are recorded alike.
        drawn.CopyPoints(ring + first, count);
    } else {
        redraw = true;
    }
    device->DrawPoints(ring, first, count);
}

uint32_t QCFrameGate::CreateTexture(int32_t width, int32_t height, const uint8_t* texels, TexelFormat format) {
    // A new texture may take a released one's handle: a list of the same handles may show
    // other pictures.
    redraw = true;
    return device->CreateTexture(width, height, texels, format);
}

void QCFrameGate::DeleteTexture(uint32_t handle) {
    redraw = true;
    device->DeleteTexture(handle);
}

bool QCFrameGate::ReadBackBuffer(QS_IMAGE& image) {
    // The device draws what the frame holds so far to read it back: that frame must reach the
    // screen, or the device would be left as the read-back found it.
    redraw = true;
    return device->ReadBackBuffer(image);
}
