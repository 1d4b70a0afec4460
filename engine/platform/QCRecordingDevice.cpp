/*
 * Stands in for a graphics API by storing draws, state calls and textures in public lists, and by
 * answering with results a test has set beforehand. BeginScene zeroes the two scene counters, the
 * draws raise them, and DropScene uses them to take the same number of entries off the ends of the
 * lists.
 */
#include "engine/platform/QCRecordingDevice.h"

#include <algorithm>

#include "engine/platform/QS_IMAGE.h"

bool QCRecordingDevice::Create() {
    created = createResult;
    return created;
}

bool QCRecordingDevice::Reset(int32_t width, int32_t height, int32_t, int32_t, int32_t) {
    // A reset before a successful Create fails and counts nothing.
    if (!created) {
        return false;
    }
    ++resets;
    outputWidth = width;
    outputHeight = height;
    boundTexture = 0;
    return true;
}

bool QCRecordingDevice::BeginScene() {
    sceneBatches = scenePointDraws = 0;
    return beginSceneResult;
}

void QCRecordingDevice::DropScene() {
    ++drops;
    // A test may have emptied the lists in the scene.
    batches.erase(batches.end() - static_cast<std::ptrdiff_t>(std::min(sceneBatches, batches.size())), batches.end());
    pointDraws.erase(pointDraws.end() - static_cast<std::ptrdiff_t>(std::min(scenePointDraws, pointDraws.size())),
                     pointDraws.end());
}

bool QCRecordingDevice::Clear(uint32_t argb) {
    lastClear = argb;
    return clearResult;
}

void QCRecordingDevice::Note(const char* name, int value) {
    if (recordStates) {
        stateLog.push_back(std::string(name) + "=" + std::to_string(value));
    }
}

void QCRecordingDevice::SetFilter(Filter filter) {
    Note("filter", static_cast<int>(filter));
}

void QCRecordingDevice::SetAddressModes(bool repeatU, bool repeatV) {
    // U is bit 0 and V is bit 1, so repeating both is logged as "address=3".
    Note("address", (repeatU ? 1 : 0) | (repeatV ? 2 : 0));
}

int64_t QCRecordingDevice::TakePrimitiveCount() {
    int64_t primitives = 0;
    for (const Batch& batch : batches) primitives += batch.primitiveCount;
    batches.clear();
    return primitives;
}

void QCRecordingDevice::BindTexture(uint32_t handle) {
    boundTexture = handle;
}

void QCRecordingDevice::DrawBatch(Primitive primitive, const QS_VERTEX* vertices, int32_t vertexCount,
                                  const uint16_t* indices, int32_t indexCount, int32_t primitiveCount) {
    // The texture and transform are copied in as they stand now; later calls do not alter a
    // recorded batch.
    Batch batch{primitive, vertexCount, indexCount, primitiveCount, indices != nullptr, boundTexture, transform, {}, {}};
    if (recordVertices) {
        // Copied because the caller owns the vertices and may overwrite them after the call.
        batch.vertices.assign(vertices, vertices + vertexCount);
        if (indices != nullptr) {
            batch.indices.assign(indices, indices + indexCount);
        }
    }
    batches.push_back(std::move(batch));
    ++sceneBatches;
}

void QCRecordingDevice::DrawPoints(const QS_POINT_VERTEX* ring, int32_t first, int32_t count) {
    PointDraw draw{first, count, boundTexture, {}};
    if (recordVertices) {
        draw.points.assign(ring + first, ring + first + count);
    }
    pointDraws.push_back(std::move(draw));
    ++scenePointDraws;
}

uint32_t QCRecordingDevice::CreateTexture(int32_t width, int32_t height, const uint8_t*, TexelFormat format) {
    if (!created || width <= 0 || height <= 0) {
        return 0;
    }
    // Runs before the handle is listed, so the callback does not yet find the texture in
    // liveTextures.
    if (onCreateTexture) onCreateTexture(width, height);
    if (format == TexelFormat::WhiteAlpha) whiteAlphaTextures.push_back(nextTexture);
    liveTextures.push_back(nextTexture);
    // Handles start at 1 and are not reused, which leaves 0 free to mean failure.
    return nextTexture++;
}

void QCRecordingDevice::DeleteTexture(uint32_t handle) {
    // An unknown handle changes nothing; whiteAlphaTextures keeps its entry.
    liveTextures.erase(std::remove(liveTextures.begin(), liveTextures.end(), handle), liveTextures.end());
}

bool QCRecordingDevice::ReadBackBuffer(QS_IMAGE&) {
    return false;
}
