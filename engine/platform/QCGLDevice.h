#pragma once
#include <vector>

#include "engine/platform/QCDrawList.h"
#include "engine/platform/QCGLPrograms.h"
#include "engine/platform/QCRenderDevice.h"

struct SDL_Window;

// The render device on OpenGL 3.3 core through SDL's context of the main window. Every call
// belongs to the thread that created it.
//
// A scene's calls are written down and run when it is presented (or read back): its vertices,
// indices and points go up in one upload each, into stores no earlier frame still reads, and each
// batch is drawn from its place there. A dropped scene is never run. Between scenes every call
// runs at once.
class QCGLDevice final : public QCRenderDevice {
public:
    explicit QCGLDevice(SDL_Window* window);
    ~QCGLDevice() override;

    bool Create() override;
    bool IsCreated() const override { return context != nullptr; }
    bool Reset(int32_t outputWidth, int32_t outputHeight, int32_t vertexCapacity, int32_t indexCapacity,
               int32_t pointCapacity) override;
    // This device never reports itself lost, so callers get no cue from here to call Reset again.
    Status TestStatus() override { return Status::Ready; }

    bool BeginScene() override;
    // Written down: it cannot fail here.
    bool Clear(uint32_t argb) override;
    void EndScene() override {}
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
    void DrawBatch(Primitive primitive, const QS_VERTEX* vertices, int32_t vertexCount, const uint16_t* indices,
                   int32_t indexCount, int32_t primitiveCount) override;
    void DrawPoints(const QS_POINT_VERTEX* ring, int32_t first, int32_t count) override;

    uint32_t CreateTexture(int32_t width, int32_t height, const uint8_t* texels, TexelFormat format) override;
    void DeleteTexture(uint32_t handle) override;
    int32_t MaxTextureSize() const override { return maxTextureSize; }

    bool ReadBackBuffer(QS_IMAGE& image) override;

private:
    void ReleaseBuffers();
    // Between scenes a call runs as soon as it is written down.
    void Ask();
    // Uploads what was written down and runs its calls; without a context they are dropped.
    void Run();
    void RunCall(const QCDrawList::Record& record);
    void RunBinding(uint32_t handle);
    // The texture the draws sample: an untextured draw samples one white texel, so that every
    // pixel runs the same shader as a textured one, with nothing to switch.
    uint32_t Sampled() const { return boundTexture != 0 ? boundTexture : whiteTexture; }
    void EndOfScene();
    void DeleteNow(uint32_t handle);

    SDL_Window* window;
    void* context = nullptr;
    QCGLPrograms programs;
    uint32_t vertexArray = 0;
    uint32_t pointArray = 0;
    uint32_t vertexBuffer = 0;
    uint32_t indexBuffer = 0;
    uint32_t pointBuffer = 0;
    uint32_t sampler = 0;
    int32_t maxTextureSize = 0;
    uint32_t boundTexture = 0;
    uint32_t whiteTexture = 0;
    int32_t outputWidth = 0;
    int32_t outputHeight = 0;
    intptr_t vertexBytes = 0;
    intptr_t indexBytes = 0;
    QCDrawList asked;
    bool inScene = false;
    // Textures released in a scene go when it ends: a call written down may still bind them, and
    // a texture made meanwhile must not take their names.
    std::vector<uint32_t> released;
    // Marks the end of the last presented frame; the next present waits for it.
    void* lastFrameDrawn = nullptr;
};
