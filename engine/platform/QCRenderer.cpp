/*
 * Gathers meshes of equal state and texture into one batch and hands it to the device when the
 * state, texture or camera changes, the buffers are full or the frame ends. Draw transforms
 * vertices by the model matrix on the CPU; view and projection go to the device at each flush.
 * Drawing runs between BeginFrame and EndFrame. Textures can be made and released on other
 * threads: their records are queued under textureLock, and the main thread does the device work
 * before it draws.
 */
#include "engine/platform/QCRenderer.h"

#include <cmath>
#include <numbers>

#include "engine/core/QORLog.h"
#include "engine/core/QORResult.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/platform/QCGLDevice.h"
#include "engine/platform/QORMessageBox.h"
#include "engine/platform/QORProcess.h"


namespace {
// A state word packs the whole draw state. For example 0x2422 is alpha blending (0x2), filter 2
// (0x20), textured (0x400) and primitive type 2, triangles (0x2000).
constexpr uint32_t kOpaque = 0x1;
constexpr uint32_t kAlphaBlend = 0x2;
constexpr uint32_t kAdditive = 0x4;
constexpr uint32_t kFilterMask = 0xF0;
constexpr uint32_t kDepthTest = 0x200;
constexpr uint32_t kTextured = 0x400;
constexpr uint32_t kLighting = 0x800;
constexpr uint32_t kPrimitiveMask = 0x7000;
constexpr uint32_t kRepeatU = 0x8000;
constexpr uint32_t kRepeatV = 0x10000;
constexpr uint32_t kCameraA = 0x20000;
constexpr uint32_t kAntialias = 0x40000;
// Every group below bit 18: each single bit, the filter nibble, the primitive type and the
// address pair are compared as wholes, which for equality is the same as comparing the bits.
constexpr uint32_t kComparedBits = 0x3FFFF;
// The point ring is filled and drawn in pieces of this size, starting at multiples of it, so
// pointCapacity must be a multiple of it too.
constexpr int32_t kPointChunk = 512;
constexpr int32_t kDefaultTextureSize = 16;

uint32_t Filter(uint32_t word) {
    return (word & kFilterMask) >> 4;
}

uint32_t PrimitiveType(uint32_t word) {
    return (word & kPrimitiveMask) >> 12;
}

// Copies the vertices with their positions times m. The matrix is read once into locals: the
// stores to the vertices could otherwise alias it, and every vertex would read it again.
[[gnu::always_inline]] inline void TransformVertices(const QS_MATRIX& m, const QS_VERTEX* __restrict source,
                                                     QS_VERTEX* __restrict target, int32_t count) {
    const float m00 = m.m[0][0], m01 = m.m[0][1], m02 = m.m[0][2];
    const float m10 = m.m[1][0], m11 = m.m[1][1], m12 = m.m[1][2];
    const float m20 = m.m[2][0], m21 = m.m[2][1], m22 = m.m[2][2];
    const float m30 = m.m[3][0], m31 = m.m[3][1], m32 = m.m[3][2];
    for (int32_t i = 0; i < count; ++i) {
        const QS_VERTEX& in = source[i];
        QS_VERTEX& out = target[i];
        // Copies colour, texture coordinates and whatever else the vertex holds; only the position
        // is then replaced. The fourth column is not used, so m must be affine, with its
        // translation in row 3.
        out = in;
        out.x = in.x * m00 + in.y * m10 + in.z * m20 + m30;
        out.y = in.x * m01 + in.y * m11 + in.z * m21 + m31;
        out.z = in.x * m02 + in.y * m12 + in.z * m22 + m32;
    }
}

// Moves a mesh's own indices to where its vertices lie in the batch: with 4 vertices already
// there, 0, 1, 2 become 4, 5, 6. The sum must fit 16 bits, which limits the vertex capacity to
// 65536.
[[gnu::always_inline]] inline void OffsetIndices(const uint16_t* __restrict source, uint16_t* __restrict target,
                                                 int32_t count, uint16_t base) {
    for (int32_t i = 0; i < count; ++i) {
        target[i] = static_cast<uint16_t>(source[i] + base);
    }
}
}  // namespace

namespace QOR {
QCRenderer* gRenderer = nullptr;

// The XOR leaves the bits that differ, and the mask drops those outside the comparison. Words that
// differ only in kAntialias (0x40000) are equal here and share a batch.
bool StateWordsEqual(uint32_t a, uint32_t b) {
    return ((a ^ b) & kComparedBits) == 0;
}

bool StateWordsDiffer(uint32_t a, uint32_t b) {
    return !StateWordsEqual(a, b);
}
}  // namespace QOR

QCRenderer::QCRenderer() : mainThread(std::this_thread::get_id()) {
    QOR::MatrixIdentity(model);
    QOR::MatrixIdentity(projection);
    QOR::MatrixIdentity(letterbox);
    // Turns (x, y, z) into (x, -y, -z): the yaw-pitch-roll rotation with yaw and roll of pi.
    QOR::MatrixIdentity(viewRotation);
    viewRotation.m[1][1] = -1.0f;
    viewRotation.m[2][2] = -1.0f;
    // A strip or fan of n vertices makes n - 2 triangles of 3 indices: 100 vertices need 294.
    indexCapacity = (vertexCapacity - 2) * 3;
    points.resize(static_cast<size_t>(pointCapacity));
    QOR::gRenderer = this;
}

QCRenderer::~QCRenderer() {
    if (device != nullptr && device->IsCreated()) {
        // Runs before the lock is taken, because it takes textureLock itself. Textures released by
        // other threads are no longer in the map, so only this call deletes them on the device.
        ProcessPendingTextures();
        std::lock_guard lock(textureLock);
        for (auto& [key, texture] : textures) {
            device->DeleteTexture(texture->handle);
        }
    }
    textures.clear();
    defaultTexture = nullptr;
    currentTexture = nullptr;
    device.reset();
    // A renderer built later may have replaced the pointer, which then stays.
    if (QOR::gRenderer == this) {
        QOR::gRenderer = nullptr;
    }
}

int32_t QCRenderer::InitDevice(float nearValue, float farValue, QCAppWindow* appWindow) {
    window = appWindow;
    return InitDevice(nearValue, farValue, std::make_unique<QCGLDevice>(appWindow != nullptr ? appWindow->sdlWindow : nullptr));
}

int32_t QCRenderer::InitDevice(float nearValue, float farValue, std::unique_ptr<QCRenderDevice> newDevice) {
    // The thread that initialises the device becomes the main thread, even if another one built
    // the renderer.
    mainThread = std::this_thread::get_id();
    nearPlane = nearValue;
    farPlane = farValue;
    if (newDevice == nullptr) {
        return QOR::kFailed;
    }
    // All later calls go through the gate, which lends the batch buffers and tells whether a frame
    // differs from the one shown.
    device = std::make_unique<QCFrameGate>(std::move(newDevice));
    OpenBatch();
    // Brings the renderer to 1024 x 768 in a window. The reset is skipped only when that mode is
    // already set and the device exists.
    if (width != 1024 || height != 768 || fullscreen || stretch || outputWidth != 1024 || outputHeight != 768 ||
        !device->IsCreated()) {
        fullscreen = false;
        stretch = false;
        width = outputWidth = 1024;
        height = outputHeight = 768;
        ResetDevice();
    }
    defaultTexture = CreateTexture(kDefaultTextureSize, kDefaultTextureSize);
    if (defaultTexture == nullptr) {
        return QOR::kFailed;
    }
    Flush();
    // The view belongs to cameraA, which SetupProjection makes during the reset.
    currentCamera = &cameraA->view;
    SetDeviceTransform();
    return QOR::kSuccess;
}

void QCRenderer::SetMode(int32_t newWidth, int32_t newHeight, bool newFullscreen, bool newStretch) {
    if (newWidth == width && newHeight == height && newFullscreen == fullscreen && newStretch == stretch) {
        return;
    }
    fullscreen = newFullscreen;
    stretch = newStretch;
    width = newWidth;
    height = newHeight;
    outputWidth = newWidth;
    outputHeight = newHeight;
    // Stretched fullscreen keeps the desktop's resolution and letterboxes the logical screen.
    if (fullscreen && stretch && QOR::gDesktopWidth > 0 && QOR::gDesktopHeight > 0) {
        outputWidth = QOR::gDesktopWidth;
        outputHeight = QOR::gDesktopHeight;
    }
    ResetDevice();
}

bool QCRenderer::CreateDevice() {
    if (device == nullptr || !device->Create()) {
        return false;
    }
    deviceType = 1;
    // Kept in a member so that threads making textures can check sizes without calling the device.
    maxTextureSize = device->MaxTextureSize();
    return true;
}

// Rebuilds the device's buffers for the current mode, creating the device first if needed.
// Vertices waiting in the batch are discarded. A failure returns early, so the projection stays as
// it was and the hook is not raised.
void QCRenderer::ResetDevice() {
    if (device == nullptr) {
        return;
    }
    if (!device->IsCreated() && !CreateDevice()) {
        return;
    }
    vertexFill = indexFill = pointFill = 0;
    if (!device->Reset(outputWidth, outputHeight, vertexCapacity, indexCapacity, pointCapacity)) {
        return;
    }
    // From here on ApplyState sends only differences, so this word has to describe the fixed
    // states that the device restores in Reset.
    state = kResetState;
    currentTexture = nullptr;
    // The letterbox comes first because the projection is multiplied by it.
    UpdateLetterbox();
    SetupProjection();
    currentCamera = &cameraA->view;
    // Raised last, so that its listeners find states, cameras and projection ready.
    QOR::RaiseHook(QOR::gHooks.onDeviceRestored);
}

void QCRenderer::UpdateLetterbox() {
    QOR::MatrixIdentity(letterbox);
    if (!fullscreen || !stretch || (outputWidth == width && outputHeight == height) || width <= 0 || height <= 0) {
        return;
    }
    // The axis with more room to spare is shrunk. For 1024 x 768 on 1920 x 1080, a is 1.875 and b
    // is 1.40625, so x is scaled by 0.75 and the picture covers 1440 of 1920 columns. On 1280 x
    // 1024, y is scaled by 0.9375, which covers 960 of 1024 rows.
    const float a = static_cast<float>(outputWidth) / static_cast<float>(width);
    const float b = static_cast<float>(outputHeight) / static_cast<float>(height);
    if (a > b) {
        letterbox.m[0][0] = b / a;
    } else if (a < b) {
        letterbox.m[1][1] = a / b;
    }
}

void QCRenderer::SetupProjection() {
    const float aspect = static_cast<float>(width + 1) / static_cast<float>(height + 1);
    // Zero asks for a computed far plane: the distance at which the 45 degree view is 2 * (height
    // + 1) units high. For a height of 768 that is 769 / tan(22.5 degrees), about 1857. The result
    // stays in farPlane, so later calls use it as it is.
    if (farPlane == 0.0f) {
        farPlane = static_cast<float>(height + 1) / std::tan(std::numbers::pi_v<float> / 8.0f);
    }
    const QS_MATRIX perspective =
        QOR::MatrixPerspectiveFovLH(std::numbers::pi_v<float> / 4.0f, aspect, nearPlane, farPlane);
    // MatrixMultiply writes its result to the middle argument.
    QOR::MatrixMultiply(perspective, projection, letterbox);
    if (cameraA == nullptr) {
        cameraA = std::make_unique<QS_CAMERA>(width, height);
        cameraB = std::make_unique<QS_CAMERA>(width, height);
    } else {
        // The cameras are set up again in place, not replaced, because currentCamera points into
        // one of them.
        cameraA->Setup(width, height);
        cameraB->Setup(width, height);
    }
    if (currentCamera == nullptr) {
        currentCamera = &cameraA->view;
    }
    SetDeviceTransform();
}

void QCRenderer::SetDeviceTransform() {
    if (device == nullptr || currentCamera == nullptr) {
        return;
    }
    QS_MATRIX transform;
    QOR::MatrixMultiply(viewRotation, transform, *currentCamera);
    // The transform is both an operand and the result, so MatrixMultiply has to allow that.
    QOR::MatrixMultiply(projection, transform, transform);
    device->SetTransform(transform);
}

// Opens a frame, which needs the last one closed (frameClosed 1). Every early return leaves
// frameClosed at 1, so EndFrame then refuses as well. A device that needs a reset gets it here, at
// the cost of this frame.
int32_t QCRenderer::BeginFrame() {
    if (frameClosed != 1 || device == nullptr || !device->IsCreated()) {
        return QOR::kFailed;
    }
    switch (device->TestStatus()) {
        case QCRenderDevice::Status::Lost:
            return QOR::kFailed;
        case QCRenderDevice::Status::NeedsReset:
            ResetDevice();
            return QOR::kFrameSkipped;
        case QCRenderDevice::Status::Ready:
            break;
    }
    if (!device->BeginScene()) {
        return 0;
    }
    // Textures queued by other threads get their handles before the first draw of the frame.
    ProcessPendingTextures();
    if (!Clear()) {
        return QOR::kFailed;
    }
    frameClosed = 0;
    drawCalls = flushes = stateChanges = 0;
    return QOR::kSuccess;
}

bool QCRenderer::Clear() {
    return device != nullptr && device->Clear(clearColour);
}

int32_t QCRenderer::EndFrame() {
    if (frameClosed != 0) {
        return QOR::kFailed;
    }
    if (vertexFill != 0) {
        Flush();
    }
    device->EndScene();
    // A frame equal to the one on screen is dropped and not presented, so presentedFrames counts
    // only frames handed to Present.
    if (device->Unchanged()) {
        device->DropScene();
    } else {
        device->Present();
        ++presentedFrames;
    }
    frameClosed = 1;
    // The batch pointers are fetched anew for the next frame; the old ones are not used beyond
    // this one.
    OpenBatch();
    return 0;
}

void QCRenderer::RedrawNextFrame() {
    if (device != nullptr) {
        device->RedrawNextFrame();
    }
}

const QCDrawList* QCRenderer::PresentedFrame() const {
    return device != nullptr ? &device->Presented() : nullptr;
}

// Asks the gate for room for a full batch, so that the pointers hold while the batch grows to its
// capacity. Called after each batch is handed over. The device must not be null.
void QCRenderer::OpenBatch() {
    const QCFrameGate::Room room = device->BatchRoom(vertexCapacity, indexCapacity);
    batchVertices = room.vertices;
    batchIndices = room.indices;
}

// Binds only when the current state is textured; otherwise nothing is bound and currentTexture is
// null. The state must therefore be applied first.
void QCRenderer::BindTexture(QS_TEXTURE* texture) {
    if ((state & kTextured) != 0 && texture != nullptr) {
        currentTexture = texture;
        device->BindTexture(texture->handle);
        // Quads leave a note of their texture's shape, one bit for each TextureShape value, so
        // those values must stay below 32.
        if (QOR::StateWordsEqual(state, kQuadState))
            shapesDrawn |= 1u << QOR::TextureShape(texture->width, texture->height, texture->whiteAlpha);
    } else {
        currentTexture = nullptr;
        device->BindTexture(0);
    }
}

void QCRenderer::Append(const QS_VERTEX* source, int32_t vertexCount, const uint16_t* sourceIndices, int32_t indexCount) {
    TransformVertices(model, source, batchVertices + vertexFill, vertexCount);
    if (indexCount != 0 && sourceIndices != nullptr) {
        // vertexFill is still the count before this mesh here, which is the base its indices need;
        // it must be raised afterwards. The callers have checked that both buffers have room.
        OffsetIndices(sourceIndices, batchIndices + indexFill, indexCount, static_cast<uint16_t>(vertexFill));
        indexFill += indexCount;
    }
    vertexFill += vertexCount;
}

void QCRenderer::Draw(const QS_VERTEX* source, QS_TEXTURE* texture, const uint32_t* word, int32_t vertexCount,
                      const uint16_t* sourceIndices, int32_t indexCount) {
    // Most meshes join the open batch: that path calls nothing.
    if (word != nullptr && device != nullptr && !texturesPending.load(std::memory_order_acquire) &&
        QOR::StateWordsEqual(*word, state) && texture == currentTexture && vertexCount >= 0 && indexCount >= 0 &&
        vertexCount <= vertexCapacity - vertexFill && indexCount <= indexCapacity - indexFill) {
        ++drawCalls;
        Append(source, vertexCount, sourceIndices, indexCount);
        return;
    }
    DrawInNewBatch(source, texture, word, vertexCount, sourceIndices, indexCount);
}

void QCRenderer::DrawInNewBatch(const QS_VERTEX* source, QS_TEXTURE* texture, const uint32_t* word, int32_t vertexCount,
                                const uint16_t* sourceIndices, int32_t indexCount) {
    if (word == nullptr || device == nullptr) {
        return;
    }
    ++drawCalls;
    // Checked before the sums below, so they add numbers no larger than the capacities. The draw
    // has already been counted in drawCalls.
    if (vertexCount < 0 || vertexCount > vertexCapacity || indexCount < 0 || indexCount > indexCapacity) {
        // The batch could never hold it; drawing it would write past the buffers.
        if (!oversizeReported) {
            oversizeReported = true;
            QOR::LogWarning("renderer", "a mesh larger than the batch buffers was not drawn");
        }
        return;
    }
    // Done before the comparison, because a pending release can flush the batch and clear
    // currentTexture.
    if (texturesPending.load(std::memory_order_acquire)) {
        ProcessPendingTextures();
    }
    // Tested again because pending textures alone also lead here; the mesh can then still join the
    // open batch.
    if (QOR::StateWordsDiffer(*word, state) || texture != currentTexture || vertexFill + vertexCount > vertexCapacity ||
        indexFill + indexCount > indexCapacity) {
        // The old batch has to go out before the state changes: Flush reads the primitive type
        // from state, and the device draws with the states it has at that moment.
        Flush();
        // The word goes first so that the texture follows its textured bit.
        ApplyState(*word);
        BindTexture(texture);
    }
    Append(source, vertexCount, sourceIndices, indexCount);
}

void QCRenderer::Flush() {
    if (vertexFill == 0 || device == nullptr) {
        return;
    }
    ++flushes;
    // A batch with indices is counted by them: a quad of 4 vertices and 6 indices gives 6 / 3 = 2
    // triangles.
    const int32_t count = indexFill != 0 ? indexFill : vertexFill;
    QCRenderDevice::Primitive primitive = QCRenderDevice::Primitive::Triangles;
    int32_t primitives = 0;
    switch (PrimitiveType(state)) {
        case 0:
        case 3:
            primitive = QCRenderDevice::Primitive::Points;
            primitives = count;
            break;
        case 1:
            primitive = QCRenderDevice::Primitive::Lines;
            primitives = count / 2;
            break;
        case 2:
            primitives = count / 3;
            break;
        // Types 4 to 7 are passed on as triangles with a primitive count of 0.
        default:
            break;
    }
    // Sent for each batch, since the camera's view may have changed since the last one.
    SetDeviceTransform();
    device->DrawBatch(primitive, batchVertices, vertexFill, indexFill != 0 ? batchIndices : nullptr, indexFill,
                      primitives);
    vertexFill = indexFill = 0;
    OpenBatch();
}

// Sends the device what differs between the current word and the new one; returns false when the
// compared bits are equal. state is replaced at the end, so the tests, and a flush on the way,
// still see the old word.
bool QCRenderer::ApplyState(uint32_t word) {
    if (QOR::StateWordsEqual(state, word) || device == nullptr) {
        return false;
    }
    ++stateChanges;
    const uint32_t changed = state ^ word;
    // A newly set opaque bit wins and turns blending off, even if the alpha bit changes too.
    // Otherwise a change of the alpha bit decides.
    if ((word & kOpaque) != 0 && (state & kOpaque) == 0) {
        device->SetBlending(false);
    } else if ((changed & kAlphaBlend) != 0) {
        device->SetBlending((word & kAlphaBlend) != 0);
    }
    if ((changed & kAdditive) != 0) {
        device->SetAdditive((word & kAdditive) != 0);
    }
    if ((changed & kDepthTest) != 0) {
        device->SetDepthTest((word & kDepthTest) != 0);
    }
    if ((changed & kLighting) != 0) {
        device->SetLighting((word & kLighting) != 0);
    }
    if ((changed & kFilterMask) != 0) {
        const uint32_t filter = Filter(word);
        // Filters 0 and 1 both mean Point, so going from one to the other calls nothing. Values
        // above 3 leave the device's filter as it is.
        if (filter <= 1) {
            if (Filter(state) >= 2) {
                device->SetFilter(QCRenderDevice::Filter::Point);
            }
        } else if (filter == 2) {
            device->SetFilter(QCRenderDevice::Filter::Linear);
        } else if (filter == 3) {
            device->SetFilter(QCRenderDevice::Filter::Anisotropic);
        }
    }
    if ((changed & kPrimitiveMask) != 0) {
        device->SetPointSprites(PrimitiveType(word) == 3);
    }
    if ((changed & kCameraA) != 0) {
        // Waiting vertices are drawn through the old camera, so the flush must come before
        // currentCamera changes.
        Flush();
        currentCamera = (word & kCameraA) != 0 ? &cameraA->view : &cameraB->view;
        SetDeviceTransform();
    }
    device->SetAddressModes((word & kRepeatU) != 0, (word & kRepeatV) != 0);
    device->SetAntialiasing((word & kAntialias) != 0);
    state = word;
    return true;
}

void QCRenderer::UseCameraA() {
    // What has been gathered so far still belongs to the previous camera.
    Flush();
    if (cameraA != nullptr) {
        currentCamera = &cameraA->view;
        SetDeviceTransform();
    }
}

void QCRenderer::DrawPoints(const QS_POINT_LINK* first, QS_TEXTURE* texture, uint32_t word) {
    if (first == nullptr || device == nullptr) {
        return;
    }
    if (texturesPending.load(std::memory_order_acquire)) {
        ProcessPendingTextures();
    }
    ApplyState(word);
    // The batch path compares against what is bound, so it learns of this binding too.
    BindTexture(texture);
    // Wraps to the start of the ring. Each call begins on a new chunk, even if the last one was
    // only partly filled.
    if (pointFill >= pointCapacity) {
        pointFill = 0;
    }
    SetDeviceTransform();
    int32_t count = 0;
    // For 1100 points with pointFill 0 and room enough, this draws 512 points at 0 and 512 at 512.
    // The remaining 76 are drawn at 1024 after the loop, and pointFill ends at 1536.
    for (const QS_POINT_LINK* link = first; link != nullptr; link = link->next) {
        QS_POINT_VERTEX& point = points[static_cast<size_t>(pointFill + count)];
        point = link->point;
        QOR::TransformPoint(model, point.x, point.y, point.z);
        if (++count == kPointChunk) {
            device->DrawPoints(points.data(), pointFill, count);
            pointFill += kPointChunk;
            if (pointFill >= pointCapacity) {
                pointFill = 0;
            }
            count = 0;
        }
    }
    if (count > 0) {
        device->DrawPoints(points.data(), pointFill, count);
    }
    pointFill += kPointChunk;
}

QS_TEXTURE* QCRenderer::CreateTexture(int32_t textureWidth, int32_t textureHeight) {
    const int32_t limit = maxTextureSize.load();
    if (device == nullptr || textureWidth <= 0 || textureHeight <= 0 || textureWidth > limit ||
        textureHeight > limit) {
        return nullptr;
    }
    // The pixels stay empty, which makes Upload pass null to the device.
    QS_IMAGE blank;
    blank.width = textureWidth;
    blank.height = textureHeight;
    return CreateFromImage(std::move(blank), "blank texture");
}

QS_TEXTURE* QCRenderer::CreateTextureFromImage(QS_IMAGE image) {
    // Exactly 4 bytes a texel are required, so 16 x 16 needs 1024. The product is formed in
    // size_t, where large sizes do not overflow an int32_t.
    if (device == nullptr || image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        return nullptr;
    }
    return CreateFromImage(std::move(image), "picture made in memory");
}

// Makes the record and either uploads it at once, on the main thread, or queues the upload. The
// map owns the record, and the caller gets a plain pointer that also serves as the key. Null means
// too large or, on the main thread, refused by the device.
QS_TEXTURE* QCRenderer::CreateFromImage(QS_IMAGE&& image, const std::string& source) {
    const int32_t limit = maxTextureSize.load();
    if (image.width > limit || image.height > limit) {
        QOR::LogWarning(source, "the picture is larger than the largest texture of the device");
        return nullptr;
    }
    auto texture = std::make_unique<QS_TEXTURE>();
    texture->width = image.width;
    texture->height = image.height;
    texture->whiteAlpha = image.IsWhite();
    // An atomic OR, since several threads may make textures at once.
    shapesMade.fetch_or(1u << QOR::TextureShape(image.width, image.height, texture->whiteAlpha));
    // A picture whose texels are all white keeps only its alphas, a quarter of the size: 64 x 64
    // takes 4096 bytes, not 16384.
    std::vector<uint8_t> texels = texture->whiteAlpha ? image.Alphas() : std::move(image.rgba);
    QS_TEXTURE* record = texture.get();
    if (OnMainThread()) {
        record->handle = Upload(*record, texels);
        if (record->handle == 0) {
            return nullptr;
        }
        std::lock_guard lock(textureLock);
        textures.emplace(record, std::move(texture));
        return record;
    }
    std::lock_guard lock(textureLock);
    textures.emplace(record, std::move(texture));
    // The caller can use the pointer at once, but the handle is filled in later by
    // ProcessPendingTextures.
    pendingUploads.emplace_back(record, std::move(texels));
    texturesPending.store(true, std::memory_order_release);
    return record;
}

// Calls the device, so it runs on the main thread only; both callers see to that.
uint32_t QCRenderer::Upload(const QS_TEXTURE& texture, const std::vector<uint8_t>& texels) {
    return device->CreateTexture(texture.width, texture.height, texels.empty() ? nullptr : texels.data(),
                                 texture.whiteAlpha ? QCRenderDevice::TexelFormat::WhiteAlpha
                                                    : QCRenderDevice::TexelFormat::Rgba);
}

// Stands in for pictures that cannot be loaded. The result can still be null, when the default
// texture has been released or was not made.
QS_TEXTURE* QCRenderer::FallbackTexture() {
    if (defaultTexture == nullptr) {
        QOR::ShowMessageBox(QOR::MessageKind::Error, "error", "defaultTexture not exist!!!");
    }
    return defaultTexture;
}

QS_TEXTURE* QCRenderer::LoadTexture(const std::string& fileName) {
    // An empty name gives the default texture without a warning or message box.
    if (fileName.empty()) {
        return defaultTexture;
    }
    QS_IMAGE image;
    if (!image.Load(fileName)) {
        QOR::LogWarning(fileName, "cannot read the picture");
        return FallbackTexture();
    }
    QS_TEXTURE* texture = device != nullptr ? CreateFromImage(std::move(image), fileName) : nullptr;
    return texture != nullptr ? texture : FallbackTexture();
}

QS_TEXTURE* QCRenderer::LoadTextureFromMemory(const void* data, size_t size) {
    QS_IMAGE image;
    if (!image.Decode(data, size)) {
        QOR::LogWarning("renderer", "cannot read a picture from memory");
        return FallbackTexture();
    }
    QS_TEXTURE* texture = device != nullptr ? CreateFromImage(std::move(image), "picture in memory") : nullptr;
    return texture != nullptr ? texture : FallbackTexture();
}

// Takes the record out of the map, so a second release of the same pointer finds nothing and
// returns false. The pointer is looked up by value before it is used, so an unknown one does no
// harm.
bool QCRenderer::ReleaseTexture(QS_TEXTURE* texture) {
    if (texture == nullptr) {
        return false;
    }
    std::unique_lock lock(textureLock);
    auto found = textures.find(texture);
    if (found == textures.end()) {
        return false;
    }
    // Owned here until the function returns, because the flush and the device call below still use
    // it.
    std::unique_ptr<QS_TEXTURE> record = std::move(found->second);
    textures.erase(found);
    bool uploaded = true;
    for (auto pending = pendingUploads.begin(); pending != pendingUploads.end(); ++pending) {
        if (pending->first == texture) {
            pendingUploads.erase(pending);
            // The device never got this texture, so there is nothing to delete there.
            uploaded = false;
            break;
        }
    }
    if (texture == defaultTexture) {
        defaultTexture = nullptr;
    }
    if (!OnMainThread()) {
        // The main thread may still compare against the record; it goes when the queue is done.
        pendingReleases.push_back(std::move(record));
        texturesPending.store(true, std::memory_order_release);
        return true;
    }
    // Other threads need not wait while the device works.
    lock.unlock();
    if (texture == currentTexture) {
        // The open batch still draws with this texture, so it goes out before the texture is
        // deleted.
        Flush();
        currentTexture = nullptr;
    }
    if (uploaded && device != nullptr) {
        device->DeleteTexture(record->handle);
    }
    return true;
}

int32_t QCRenderer::ReleaseTextureChecked(QS_TEXTURE* texture) {
    // Failed loads all share the default texture, so one holder must not release it for the
    // others.
    if (texture == nullptr || texture == defaultTexture) {
        return QOR::kFailed;
    }
    return ReleaseTexture(texture) ? QOR::kSuccess : QOR::kFailed;
}

bool QCRenderer::HasTexture(const QS_TEXTURE* texture) {
    std::lock_guard lock(textureLock);
    // Compares the pointer only and does not read the record, so it can be asked about a texture
    // already released.
    return textures.count(texture) != 0;
}

size_t QCRenderer::TextureCount() {
    std::lock_guard lock(textureLock);
    return textures.size();
}

// Carries out the device work that other threads queued; on another thread it does nothing. A
// record released elsewhere during the uploads moves to pendingReleases and lives until the next
// call, so the pointers in uploads stay valid.
void QCRenderer::ProcessPendingTextures() {
    if (device == nullptr || !OnMainThread()) {
        return;
    }
    std::vector<std::pair<QS_TEXTURE*, std::vector<uint8_t>>> uploads;
    std::vector<std::unique_ptr<QS_TEXTURE>> releases;
    {
        // The lists are taken whole: the worker goes on making textures while these upload.
        std::lock_guard lock(textureLock);
        uploads.swap(pendingUploads);
        releases.swap(pendingReleases);
        // Cleared under the lock together with the swap: a texture queued afterwards sets the flag
        // again and is not missed.
        texturesPending.store(false, std::memory_order_release);
    }
    for (auto& [texture, texels] : uploads) {
        texture->handle = Upload(*texture, texels);
        // The record stays in the map with handle 0, which binds no texture.
        if (texture->handle == 0) {
            QOR::LogWarning("renderer", "the device refused a texture");
        }
    }
    for (std::unique_ptr<QS_TEXTURE>& texture : releases) {
        if (texture.get() == currentTexture) {
            // The open batch may still use the texture, so it is drawn before the deletion.
            Flush();
            currentTexture = nullptr;
        }
        device->DeleteTexture(texture->handle);
    }
    // The device holds its own copy now: the decoded pixels are of no use to anybody.
    if (!uploads.empty()) {
        uploads.clear();
        QOR::ReturnFreedMemory();
    }
}

bool QCRenderer::ReadBackBuffer(QS_IMAGE& image) {
    // Meshes still waiting in the batch have to reach the device first, or they would be missing
    // from the picture.
    Flush();
    return device != nullptr && device->ReadBackBuffer(image);
}
