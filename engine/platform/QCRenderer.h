#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/QS_MATRIX.h"
#include "engine/core/QS_VERTEX.h"
#include "engine/platform/QCFrameGate.h"
#include "engine/platform/QCRenderDevice.h"
#include "engine/platform/QS_CAMERA.h"
#include "engine/platform/QS_IMAGE.h"
#include "engine/platform/QS_TEXTURE.h"

class QCAppWindow;

namespace QOR {
// Render-state words are compared by groups; bit 18 and above are never compared.
bool StateWordsEqual(uint32_t a, uint32_t b);
bool StateWordsDiffer(uint32_t a, uint32_t b);
}  // namespace QOR

// Draws the whole program: one batch of vertices and indices is collected on the CPU and sent
// to the device only when the render-state word, the texture or the room changes, or when the
// frame ends. A fixed camera and perspective map the logical screen (x right, y down, z = 0 the
// screen plane) onto the output, letterboxed in a stretched fullscreen of another aspect ratio.
//
// A frame that asks the device for exactly what the last presented one asked is not presented
// again: the window keeps showing it (see QCFrameGate).
//
// Textures may be created and released from the loading worker: the worker decodes, the record
// gets its size at once, and the device work is queued for the main thread's next draw.
class QCRenderer {
public:
    static constexpr uint32_t kResetState = 0x20002;
    // The word of quads, sprites and text.
    static constexpr uint32_t kQuadState = 0x2432;

    QCRenderer();
    ~QCRenderer();
    QCRenderer(const QCRenderer&) = delete;
    QCRenderer& operator=(const QCRenderer&) = delete;

    // Creates the OpenGL device on the window; 1, or -1 without a device or default texture.
    int32_t InitDevice(float nearPlane, float farPlane, QCAppWindow* window);
    // The same on a given device (the recording device of the tests).
    int32_t InitDevice(float nearPlane, float farPlane, std::unique_ptr<QCRenderDevice> device);
    void SetMode(int32_t width, int32_t height, bool fullscreen, bool stretch);
    void ResetDevice();
    bool CreateDevice();
    void SetupProjection();
    void UpdateLetterbox();

    // 1 when a frame has begun; -1 when one is open, the device is lost or clearing failed;
    // -110 when the device had to be reset (the frame is skipped); 0 when no scene began.
    int32_t BeginFrame();
    bool Clear();
    // -1 outside a frame; else flushes, presents (or drops an unchanged frame) and answers 0.
    int32_t EndFrame();
    // The next frame is presented even when it is unchanged (the window lost what it showed).
    void RedrawNextFrame();
    // What the last presented frame asked of the device; null without a device.
    const QCDrawList* PresentedFrame() const;

    // Appends a mesh to the batch; positions are multiplied by `model`. Nothing when state is
    // null; indexCount 0 draws without indices.
    void Draw(const QS_VERTEX* vertices, QS_TEXTURE* texture, const uint32_t* state, int32_t vertexCount,
              const uint16_t* indices, int32_t indexCount);
    void Flush();
    // False when the word equals the applied one by groups; true after applying it.
    bool ApplyState(uint32_t word);
    // Draws a chain of point vertices as point sprites through the point ring.
    void DrawPoints(const QS_POINT_LINK* first, QS_TEXTURE* texture, uint32_t word);
    void UseCameraA();

    QS_TEXTURE* CreateTexture(int32_t width, int32_t height);
    // A texture of the pixels; null when the device cannot hold it.
    QS_TEXTURE* CreateTextureFromImage(QS_IMAGE image);
    QS_TEXTURE* LoadTexture(const std::string& fileName);
    QS_TEXTURE* LoadTextureFromMemory(const void* data, size_t size);
    bool ReleaseTexture(QS_TEXTURE* texture);
    int32_t ReleaseTextureChecked(QS_TEXTURE* texture);
    // Whether the texture is in the table.
    bool HasTexture(const QS_TEXTURE* texture);
    size_t TextureCount();

    // Flushes the batch and reads the back buffer as it stands (for screenshots); within a frame
    // that is the frame so far, which is then presented.
    bool ReadBackBuffer(QS_IMAGE& image);
    // The shapes (QOR::TextureShape) of the textures bound so far with the quads' word, one bit each.
    uint32_t ShapesDrawn() const { return shapesDrawn; }
    // The shapes of every texture made so far, one bit each.
    uint32_t ShapesMade() const { return shapesMade.load(); }

    int32_t drawCalls = 0;
    int32_t flushes = 0;
    int32_t stateChanges = 0;
    int64_t presentedFrames = 0;  // since the start; an unchanged frame is not counted
    uint32_t state = 0;
    QS_TEXTURE* currentTexture = nullptr;
    int32_t vertexCapacity = 8192;
    int32_t pointCapacity = 4096;
    QS_TEXTURE* defaultTexture = nullptr;
    int32_t frameClosed = 1;
    QCAppWindow* window = nullptr;
    uint32_t clearColour = 0xff444444;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
    QS_MATRIX model;
    QS_MATRIX projection;
    QS_MATRIX letterbox;
    QS_MATRIX viewRotation;
    const QS_MATRIX* currentCamera = nullptr;
    std::unique_ptr<QS_CAMERA> cameraB;
    std::unique_ptr<QS_CAMERA> cameraA;
    int32_t pointFill = 0;
    int32_t vertexFill = 0;
    int32_t indexFill = 0;
    int32_t deviceType = 0;
    bool fullscreen = false;
    bool stretch = false;
    int32_t width = 0;
    int32_t height = 0;
    int32_t outputWidth = 0;
    int32_t outputHeight = 0;

private:
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }
    QS_TEXTURE* CreateFromImage(QS_IMAGE&& image, const std::string& source);
    // Rows of the texture's texels (empty: transparent black) to the device; its handle, 0 on failure.
    uint32_t Upload(const QS_TEXTURE& texture, const std::vector<uint8_t>& texels);
    QS_TEXTURE* FallbackTexture();
    void ProcessPendingTextures();
    void SetDeviceTransform();
    void BindTexture(QS_TEXTURE* texture);
    // Takes the room of the next batch from the frame's list.
    void OpenBatch();
    // Draw for a mesh that does not simply join the open batch.
    void DrawInNewBatch(const QS_VERTEX* source, QS_TEXTURE* texture, const uint32_t* word, int32_t vertexCount,
                        const uint16_t* sourceIndices, int32_t indexCount);
    // The mesh's vertices, moved by the model matrix, and its indices into the open batch.
    [[gnu::always_inline]] inline void Append(const QS_VERTEX* source, int32_t vertexCount,
                                              const uint16_t* sourceIndices, int32_t indexCount);

    std::unique_ptr<QCFrameGate> device;
    std::thread::id mainThread;
    int32_t indexCapacity = 0;
    // The open batch, written straight into the frame's list.
    QS_VERTEX* batchVertices = nullptr;
    uint16_t* batchIndices = nullptr;
    std::vector<QS_POINT_VERTEX> points;
    bool oversizeReported = false;
    uint32_t shapesDrawn = 0;
    std::atomic<uint32_t> shapesMade{0};

    // Guards the table and both queues; the worker and the main thread both reach them.
    std::mutex textureLock;
    std::map<const QS_TEXTURE*, std::unique_ptr<QS_TEXTURE>> textures;
    std::vector<std::pair<QS_TEXTURE*, std::vector<uint8_t>>> pendingUploads;
    std::vector<std::unique_ptr<QS_TEXTURE>> pendingReleases;
    std::atomic<bool> texturesPending{false};
    std::atomic<int32_t> maxTextureSize{0};
};

namespace QOR {
extern QCRenderer* gRenderer;
}  // namespace QOR
