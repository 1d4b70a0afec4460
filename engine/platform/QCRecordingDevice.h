#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/QCRenderDevice.h"

// A render device that draws nothing and writes down what it was asked, for tests of the
// renderer's batching and state logic without a graphics API. A dropped scene takes its draws
// back out: it never reached the screen.
class QCRecordingDevice final : public QCRenderDevice {
public:
    // The vertices and indices are held in vectors of the record's own because the renderer
    // refills the same buffers after each flush. Pointers into them would soon show a later batch.
    struct Batch {
        Primitive primitive;
        int32_t vertexCount;
        int32_t indexCount;
        int32_t primitiveCount;
        bool indexed;
        uint32_t texture;
        QS_MATRIX transform;
        std::vector<QS_VERTEX> vertices;  // only when recordVertices
        std::vector<uint16_t> indices;    // only when recordVertices
    };
    // first and count are positions in the renderer's point ring, so successive draws show how the
    // ring advances and wraps.
    struct PointDraw {
        int32_t first;
        int32_t count;
        uint32_t texture;
        std::vector<QS_POINT_VERTEX> points;  // only when recordVertices
    };

    bool Create() override;
    bool IsCreated() const override { return created; }
    bool Reset(int32_t outputWidth, int32_t outputHeight, int32_t vertexCapacity, int32_t indexCapacity,
               int32_t pointCapacity) override;
    Status TestStatus() override { return status; }

    bool BeginScene() override;
    bool Clear(uint32_t argb) override;
    void EndScene() override {}
    void Present() override { ++presents; }
    void DropScene() override;

    void SetBlending(bool enabled) override { Note("blending", enabled); }
    void SetAdditive(bool additive) override { Note("additive", additive); }
    void SetDepthTest(bool enabled) override { Note("depth", enabled); }
    void SetLighting(bool enabled) override { Note("lighting", enabled); }
    void SetFilter(Filter filter) override;
    void SetPointSprites(bool enabled) override { Note("pointSprites", enabled); }
    void SetAddressModes(bool repeatU, bool repeatV) override;
    void SetAntialiasing(bool enabled) override { Note("antialias", enabled); }

    // Only the latest matrix is kept here.
    void SetTransform(const QS_MATRIX& value) override { transform = value; }
    void BindTexture(uint32_t handle) override;
    void DrawBatch(Primitive primitive, const QS_VERTEX* vertices, int32_t vertexCount, const uint16_t* indices,
                   int32_t indexCount, int32_t primitiveCount) override;
    void DrawPoints(const QS_POINT_VERTEX* ring, int32_t first, int32_t count) override;

    uint32_t CreateTexture(int32_t width, int32_t height, const uint8_t* texels, TexelFormat format) override;
    void DeleteTexture(uint32_t handle) override;
    int32_t MaxTextureSize() const override { return 4096; }

    bool ReadBackBuffer(QS_IMAGE& image) override;

    // The primitives of every batch recorded since the last call; the batches are dropped.
    int64_t TakePrimitiveCount();

    // Every state call as "name=value", in order; ClearLog empties it.
    std::vector<std::string> stateLog;
    std::vector<Batch> batches;
    std::vector<PointDraw> pointDraws;
    std::vector<uint32_t> liveTextures;
    // Every texture made as white texels' alphas.
    std::vector<uint32_t> whiteAlphaTextures;
    // Called with each texture's size as the device makes it.
    std::function<void(int32_t width, int32_t height)> onCreateTexture;
    QS_MATRIX transform{};
    uint32_t boundTexture = 0;
    uint32_t lastClear = 0;
    int32_t resets = 0;
    int32_t presents = 0;
    int32_t drops = 0;
    int32_t outputWidth = 0;
    int32_t outputHeight = 0;
    Status status = Status::Ready;
    bool createResult = true;
    bool beginSceneResult = true;
    bool clearResult = true;
    bool recordVertices = true;
    bool recordStates = true;

private:
    // The on/off setters pass a bool, which arrives here as 0 or 1.
    void Note(const char* name, int value);

    bool created = false;
    uint32_t nextTexture = 1;
    // What the open scene added to `batches` and `pointDraws`.
    size_t sceneBatches = 0;
    size_t scenePointDraws = 0;
};
