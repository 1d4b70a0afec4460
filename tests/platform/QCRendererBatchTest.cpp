/*
 * Draws quads, points and whole frames through QCRenderer into a QCRecordingDevice and reads from
 * its record what reached the device. Draws gather in one batch until the texture or state word
 * changes, the room runs out, or Flush, UseCameraA or EndFrame sends the batch on;
 * device->batches, device->stateLog and the renderer's counters show when that happened. Further
 * tests cover the camera numbers, the letterbox, the ring of point sprites and the frame results.
 * The last fixture builds on the first and checks that a frame equal to the one before is not
 * presented, unless something outside its content asks for it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QORMessagePump.h"
#include "tests/support/QORInputInjection.h"

namespace {
// Read through the tests below: primitive type 2 (triangles) in bits 12 to 14, 0x400 for a
// textured draw, 0x30 for filter 2 and bit 1 for blending. Bit 17 is clear, which goes with
// cameraB, where the reset word 0x20002 goes with cameraA.
constexpr uint32_t kQuadState = 0x2432;
const uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

std::vector<QS_VERTEX> Quad(float x, float y, float w, float h, uint32_t colour = 0xFFFFFFFF) {
    return {{x, y, 0, 0, 0, 0, colour, 0, 0},
            {x + w, y, 0, 0, 0, 0, colour, 1, 0},
            {x + w, y + h, 0, 0, 0, 0, colour, 1, 1},
            {x, y + h, 0, 0, 0, 0, colour, 0, 1}};
}

class RendererBatch : public testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<QCRecordingDevice>();
        // The raw pointer is taken before the move: the renderer owns the device from InitDevice
        // on, so device is valid as long as renderer is.
        device = owned.get();
        renderer = std::make_unique<QCRenderer>();
        ASSERT_EQ(renderer->InitDevice(0.1f, 0.0f, std::move(owned)), 1);
        texture1 = renderer->CreateTexture(32, 32);
        texture2 = renderer->CreateTexture(32, 32);
        ASSERT_NE(texture1, nullptr);
        ASSERT_NE(texture2, nullptr);
    }

    // The vertices go out of scope at the return while the batch may be sent much later, so Draw
    // has to take them over within the call.
    void DrawQuad(QS_TEXTURE* texture, uint32_t word = kQuadState, float x = 0, float y = 0) {
        const std::vector<QS_VERTEX> quad = Quad(x, y, 32, 32);
        renderer->Draw(quad.data(), texture, &word, 4, kQuadIndices, 6);
    }

    void BeginFrame() {
        ASSERT_EQ(renderer->BeginFrame(), 1);
        device->batches.clear();
        device->stateLog.clear();
    }

    bool Logged(const std::string& entry) const {
        return std::find(device->stateLog.begin(), device->stateLog.end(), entry) != device->stateLog.end();
    }

    QCRecordingDevice* device = nullptr;
    std::unique_ptr<QCRenderer> renderer;
    QS_TEXTURE* texture1 = nullptr;
    QS_TEXTURE* texture2 = nullptr;
};

TEST_F(RendererBatch, ConstructionValues) {
    QCRenderer fresh;
    EXPECT_EQ(QOR::gRenderer, &fresh);
    EXPECT_EQ(fresh.frameClosed, 1);
    EXPECT_EQ(fresh.clearColour, 0xff444444u);
    EXPECT_EQ(fresh.vertexCapacity, 8192);
    EXPECT_EQ(fresh.pointCapacity, 4096);
    EXPECT_EQ(fresh.defaultTexture, nullptr);
    EXPECT_EQ(fresh.model.m[0][0], 1.0f);
    EXPECT_EQ(fresh.model.m[3][0], 0.0f);
}

TEST_F(RendererBatch, InitialisationResetsToTheLogicalScreen) {
    EXPECT_EQ(device->resets, 1);
    EXPECT_EQ(renderer->width, 1024);
    EXPECT_EQ(renderer->height, 768);
    EXPECT_EQ(renderer->state, 0x20002u);
    EXPECT_EQ(renderer->currentCamera, &renderer->cameraA->view);
    ASSERT_NE(renderer->defaultTexture, nullptr);
    EXPECT_EQ(renderer->defaultTexture->width, 16);
    EXPECT_EQ(renderer->defaultTexture->height, 16);
}

TEST_F(RendererBatch, TwoQuadsOfOneTextureMakeOneIndexedDraw) {
    BeginFrame();
    DrawQuad(texture1);
    DrawQuad(texture1);
    // Nothing reaches the device before EndFrame, which then sends 2 * 4 vertices and 2 * 6
    // indices, or 12 / 3 = 4 triangles.
    EXPECT_TRUE(device->batches.empty());
    EXPECT_EQ(renderer->EndFrame(), 0);
    ASSERT_EQ(device->batches.size(), 1u);
    const QCRecordingDevice::Batch& batch = device->batches[0];
    EXPECT_EQ(batch.vertexCount, 8);
    EXPECT_EQ(batch.indexCount, 12);
    EXPECT_EQ(batch.primitiveCount, 4);
    EXPECT_TRUE(batch.indexed);
    EXPECT_EQ(batch.primitive, QCRenderDevice::Primitive::Triangles);
    EXPECT_EQ(batch.texture, texture1->handle);
    // The second quad's indices are offset by the vertices before it.
    EXPECT_EQ(batch.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(renderer->drawCalls, 2);
    EXPECT_EQ(renderer->flushes, 1);
}

TEST_F(RendererBatch, AnotherTextureFlushesFirst) {
    BeginFrame();
    DrawQuad(texture1);
    DrawQuad(texture1);
    DrawQuad(texture2);
    ASSERT_EQ(device->batches.size(), 1u);
    EXPECT_EQ(device->batches[0].vertexCount, 8);
    // The texture is bound when its quad is taken in, although that quad itself waits for
    // EndFrame.
    EXPECT_EQ(device->boundTexture, texture2->handle);
    renderer->EndFrame();
    ASSERT_EQ(device->batches.size(), 2u);
    EXPECT_EQ(device->batches[1].vertexCount, 4);
    EXPECT_EQ(device->batches[1].texture, texture2->handle);
}

TEST_F(RendererBatch, TwoThousandQuadsOfOneTextureAndStateMakeOneFlush) {
    BeginFrame();
    // 2000 * 4 = 8000 vertices stay below the capacity of 8192. The one state change is the step
    // from the reset word to kQuadState at the first quad.
    for (int i = 0; i < 2000; ++i) {
        DrawQuad(texture1);
    }
    renderer->EndFrame();
    EXPECT_EQ(renderer->flushes, 1);
    EXPECT_EQ(renderer->drawCalls, 2000);
    EXPECT_EQ(renderer->stateChanges, 1);
}

TEST_F(RendererBatch, AlternatingTexturesFlushOncePerChange) {
    BeginFrame();
    for (int i = 0; i < 100; ++i) {
        DrawQuad(i % 2 == 0 ? texture1 : texture2);
    }
    renderer->EndFrame();
    // 99 changes of texture and the flush of EndFrame. A texture is no part of the state word, so
    // stateChanges stays at 1.
    EXPECT_EQ(renderer->flushes, 100);
    EXPECT_EQ(renderer->stateChanges, 1);
}

TEST_F(RendererBatch, TheQuadAfterAFullBufferFlushesTheBufferFirst) {
    BeginFrame();
    for (int i = 0; i < 2048; ++i) {
        DrawQuad(texture1);
    }
    // 2048 * 4 fills the 8192 vertices exactly. A full buffer is not sent by itself but by the
    // next draw that no longer fits, so the last quad is alone in the second batch.
    EXPECT_TRUE(device->batches.empty());
    EXPECT_EQ(renderer->vertexFill, 8192);
    DrawQuad(texture1);
    ASSERT_EQ(device->batches.size(), 1u);
    EXPECT_EQ(device->batches[0].vertexCount, 8192);
    EXPECT_EQ(device->batches[0].indexCount, 2048 * 6);
    EXPECT_EQ(renderer->vertexFill, 4);
    renderer->EndFrame();
    EXPECT_EQ(renderer->flushes, 2);
}

TEST_F(RendererBatch, ChangesOnlyInBit18OrAboveReachNothing) {
    BeginFrame();
    DrawQuad(texture1, kQuadState);
    const int32_t changes = renderer->stateChanges;
    device->stateLog.clear();
    // Bits 18 and up do not take part in the comparison, so these draws join the running batch.
    // Bit 18 still has an effect when a lower group changes along with it: the step from 0x20002
    // to 0x60003 below logs antialias=1.
    DrawQuad(texture1, kQuadState | 0x40000);
    DrawQuad(texture1, kQuadState | 0x80000000u);
    EXPECT_TRUE(device->batches.empty());
    EXPECT_TRUE(device->stateLog.empty());
    EXPECT_EQ(renderer->stateChanges, changes);
    renderer->EndFrame();
    EXPECT_EQ(renderer->flushes, 1);
}

TEST_F(RendererBatch, StateWordsCompareByGroups) {
    struct Case {
        uint32_t a, b;
        bool equal;
    };
    // The unequal words differ from 0x2432 somewhere below bit 18. Bit 8 in 0x2532 and bit 3 in
    // 0x243A count too and so split a batch, though the steps in those bits further down set no
    // device state of their own.
    const Case cases[] = {
        {0x2432, 0x2432, true},      {0x2432, 0x42432, true},  {0x2432, 0xFFF82432u, true},
        {0x2432, 0x2433, false},     {0x2432, 0x2422, false},  {0x2432, 0x2402, false},
        {0x2432, 0x3432, false},     {0x2432, 0xA432, false},  {0x2432, 0x12432, false},
        {0x2432, 0x22432, false},    {0x2432, 0x2532, false},  {0x2432, 0x243A, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QOR::StateWordsEqual(c.a, c.b), c.equal) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(QOR::StateWordsDiffer(c.a, c.b), !c.equal) << std::hex << c.a << " " << c.b;
    }
}

TEST_F(RendererBatch, QuadStateAfterTheResetState) {
    device->stateLog.clear();
    EXPECT_TRUE(renderer->ApplyState(kQuadState));
    EXPECT_EQ(renderer->currentCamera, &renderer->cameraB->view);
    EXPECT_EQ(renderer->stateChanges, 1);
    // The filter goes to 2 and the primitive type leaves 0, which sets pointSprites; blending is
    // on in both words and is not sent. address and antialias are sent along with an applied word
    // even when their bits have not changed.
    EXPECT_EQ(device->stateLog, (std::vector<std::string>{"filter=2", "pointSprites=0", "address=0", "antialias=0"}));
    EXPECT_FALSE(renderer->ApplyState(kQuadState));
    EXPECT_EQ(renderer->stateChanges, 1);
}

TEST_F(RendererBatch, EachGroupReachesItsDeviceState) {
    struct Case {
        uint32_t from, to;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        // Opaque turns blending off when it comes on; blending then follows bit 1 only.
        {0x20002, 0x20003, {"blending=0", "address=0", "antialias=0"}},
        {0x20003, 0x20002, {"address=0", "antialias=0"}},
        {0x20002, 0x20000, {"blending=0", "address=0", "antialias=0"}},
        {0x20000, 0x20002, {"blending=1", "address=0", "antialias=0"}},
        {0x20002, 0x20006, {"additive=1", "address=0", "antialias=0"}},
        {0x20006, 0x20002, {"additive=0", "address=0", "antialias=0"}},
        {0x20002, 0x20202, {"depth=1", "address=0", "antialias=0"}},
        {0x20002, 0x20802, {"lighting=1", "address=0", "antialias=0"}},
        // Point filtering is set only when coming from linear or better.
        {0x20002, 0x20012, {"address=0", "antialias=0"}},
        {0x20022, 0x20012, {"filter=0", "address=0", "antialias=0"}},
        {0x20002, 0x20022, {"filter=1", "address=0", "antialias=0"}},
        {0x20002, 0x200F2, {"address=0", "antialias=0"}},
        {0x20002, 0x23002, {"pointSprites=1", "address=0", "antialias=0"}},
        {0x23002, 0x22002, {"pointSprites=0", "address=0", "antialias=0"}},
        {0x20002, 0x28002, {"address=1", "antialias=0"}},
        {0x20002, 0x30002, {"address=2", "antialias=0"}},
        {0x20002, 0x38002, {"address=3", "antialias=0"}},
        {0x20002, 0x20102, {"address=0", "antialias=0"}},
        {0x20002, 0x20402, {"address=0", "antialias=0"}},
        {0x20002, 0x2000A, {"address=0", "antialias=0"}},
        {0x20002, 0x60003, {"blending=0", "address=0", "antialias=1"}},
    };
    for (const Case& c : cases) {
        // Setting the word by hand fixes the step under test: what is logged follows from the two
        // words, so no case depends on the one before it.
        renderer->state = c.from;
        device->stateLog.clear();
        EXPECT_TRUE(renderer->ApplyState(c.to));
        EXPECT_EQ(device->stateLog, c.log) << std::hex << c.from << " -> " << c.to;
        EXPECT_EQ(renderer->state, c.to);
    }
}

// Types 0 and 3 count one point per index, type 1 gives 12 / 2 = 6 lines and type 2 gives 12 / 3 =
// 4 triangles. Types 4 and 7 still send a batch of triangles, but with a count of 0.
TEST_F(RendererBatch, PrimitiveTypeSetsTheDrawOfAFlush) {
    struct Case {
        uint32_t primitive;
        QCRenderDevice::Primitive kind;
        int32_t count;
    };
    // 12 indices over 8 vertices.
    const Case cases[] = {
        {0, QCRenderDevice::Primitive::Points, 12},    {1, QCRenderDevice::Primitive::Lines, 6},
        {2, QCRenderDevice::Primitive::Triangles, 4},  {3, QCRenderDevice::Primitive::Points, 12},
        {4, QCRenderDevice::Primitive::Triangles, 0},  {7, QCRenderDevice::Primitive::Triangles, 0},
    };
    BeginFrame();
    for (const Case& c : cases) {
        device->batches.clear();
        const uint32_t word = 0x0432 | c.primitive << 12;
        DrawQuad(texture1, word);
        DrawQuad(texture1, word);
        renderer->Flush();
        ASSERT_EQ(device->batches.size(), 1u);
        EXPECT_EQ(device->batches[0].primitive, c.kind) << c.primitive;
        EXPECT_EQ(device->batches[0].primitiveCount, c.count) << c.primitive;
    }
    renderer->EndFrame();
}

TEST_F(RendererBatch, UnindexedDrawsCountVertices) {
    BeginFrame();
    const std::vector<QS_VERTEX> quad = Quad(0, 0, 10, 10);
    const uint32_t word = 0x0432 | 0x1000;  // line list
    renderer->Draw(quad.data(), nullptr, &word, 4, nullptr, 0);
    renderer->Flush();
    ASSERT_EQ(device->batches.size(), 1u);
    EXPECT_FALSE(device->batches[0].indexed);
    EXPECT_EQ(device->batches[0].primitiveCount, 2);
    renderer->EndFrame();
}

TEST_F(RendererBatch, PositionsAreMultipliedByTheModelMatrix) {
    BeginFrame();
    renderer->model = QOR::MatrixTranslation(100, 50, 2);
    // The second factor acts on the vertex first: corner 2 at (32, 32) is scaled to (64, 96) and
    // then moved to (164, 146). The other order would give (264, 246). The result is written over
    // one of the factors, so MatrixMultiply has to allow that.
    QOR::MatrixMultiply(renderer->model, renderer->model, QOR::MatrixScaling(2, 3, 1));
    DrawQuad(texture1);
    renderer->EndFrame();
    ASSERT_EQ(device->batches.size(), 1u);
    const QS_VERTEX& corner = device->batches[0].vertices[2];
    EXPECT_FLOAT_EQ(corner.x, 164);
    EXPECT_FLOAT_EQ(corner.y, 146);
    EXPECT_FLOAT_EQ(corner.z, 2);
    EXPECT_FLOAT_EQ(corner.u, 1);
    EXPECT_EQ(corner.colour, 0xFFFFFFFFu);
}

TEST_F(RendererBatch, WithoutStateNothingIsDrawn) {
    BeginFrame();
    const std::vector<QS_VERTEX> quad = Quad(0, 0, 10, 10);
    // A null state word ends Draw before anything is counted or stored; it does not mean that the
    // last state is kept.
    renderer->Draw(quad.data(), texture1, nullptr, 4, kQuadIndices, 6);
    EXPECT_EQ(renderer->drawCalls, 0);
    EXPECT_EQ(renderer->vertexFill, 0);
    renderer->EndFrame();
    EXPECT_TRUE(device->batches.empty());
}

TEST_F(RendererBatch, ATextureIsBoundOnlyForTexturedWords) {
    BeginFrame();
    DrawQuad(texture1, 0x2032);
    EXPECT_EQ(device->boundTexture, 0u);
    EXPECT_EQ(renderer->currentTexture, nullptr);
    DrawQuad(texture1, kQuadState);
    EXPECT_EQ(device->boundTexture, texture1->handle);
    EXPECT_EQ(renderer->currentTexture, texture1);
    renderer->EndFrame();
}

TEST_F(RendererBatch, MeshesTooLargeForTheBatchAreDroppedWithoutOverrun) {
    BeginFrame();
    std::vector<QS_VERTEX> big(9000, QS_VERTEX{});
    const uint32_t word = kQuadState;
    // 9000 vertices exceed the 8192 of a whole buffer, so no flush could make room and the mesh is
    // dropped.
    renderer->Draw(big.data(), texture1, &word, 9000, nullptr, 0);
    EXPECT_EQ(renderer->vertexFill, 0);
    // Many indices per vertex flush before the index room runs out.
    std::vector<uint16_t> many(20000, 0);
    renderer->Draw(big.data(), texture1, &word, 4, many.data(), 20000);
    renderer->Draw(big.data(), texture1, &word, 4, many.data(), 20000);
    // The first draw went out to make room for the second: 40000 indices do not fit, even though
    // the two need just 8 vertices.
    EXPECT_EQ(device->batches.size(), 1u);
    EXPECT_EQ(renderer->indexFill, 20000);
    renderer->EndFrame();
}

TEST_F(RendererBatch, BeginFrameResultsAndCounters) {
    BeginFrame();
    DrawQuad(texture1);
    renderer->EndFrame();
    EXPECT_EQ(renderer->drawCalls, 1);
    BeginFrame();
    EXPECT_EQ(renderer->drawCalls, 0);
    EXPECT_EQ(renderer->flushes, 0);
    EXPECT_EQ(renderer->stateChanges, 0);
    EXPECT_EQ(device->lastClear, 0xff444444u);
    renderer->EndFrame();
    // Both frames are presented because they differ: the first has a quad and the second is empty.
    EXPECT_EQ(device->presents, 2);

    // From here the renderer is called directly, since the fixture's BeginFrame asserts 1. A lost
    // device gives -1, one that needs a reset is reset but gives -110 and no open frame, a scene
    // that fails to begin gives 0, and a failed clear gives -1.
    device->status = QCRenderDevice::Status::Lost;
    EXPECT_EQ(renderer->BeginFrame(), -1);
    device->status = QCRenderDevice::Status::NeedsReset;
    const int32_t resets = device->resets;
    EXPECT_EQ(renderer->BeginFrame(), -110);
    EXPECT_EQ(device->resets, resets + 1);
    EXPECT_EQ(renderer->frameClosed, 1);
    device->status = QCRenderDevice::Status::Ready;
    device->beginSceneResult = false;
    EXPECT_EQ(renderer->BeginFrame(), 0);
    device->beginSceneResult = true;
    device->clearResult = false;
    EXPECT_EQ(renderer->BeginFrame(), -1);
    device->clearResult = true;
    EXPECT_EQ(renderer->BeginFrame(), 1);
    EXPECT_EQ(renderer->EndFrame(), 0);
}

int32_t gRestoredCount = 0;
int32_t CountRestore(intptr_t) {
    return ++gRestoredCount;
}

TEST_F(RendererBatch, ModeChangesResetAndRaiseTheRestoreHook) {
    QS_DELEGATE hook;
    hook.function = CountRestore;
    QOR::gHooks.onDeviceRestored = &hook;
    gRestoredCount = 0;
    const int32_t resets = device->resets;
    // The mode that is already set does nothing. A change of the stretch flag alone, even in a
    // window, resets the device, calls the hook once and brings back the reset word.
    renderer->SetMode(1024, 768, false, false);
    EXPECT_EQ(device->resets, resets);
    EXPECT_EQ(gRestoredCount, 0);
    renderer->SetMode(1024, 768, false, true);
    EXPECT_EQ(device->resets, resets + 1);
    EXPECT_EQ(gRestoredCount, 1);
    EXPECT_EQ(renderer->state, 0x20002u);
    // The hook is a local, so the global pointer to it is cleared before it goes out of scope.
    QOR::gHooks.onDeviceRestored = nullptr;
}

TEST_F(RendererBatch, NoDeviceMeansNoInitialisation) {
    auto failing = std::make_unique<QCRecordingDevice>();
    failing->createResult = false;
    QCRenderer broken;
    EXPECT_EQ(broken.InitDevice(0.1f, 0.0f, std::move(failing)), -1);
    EXPECT_EQ(broken.defaultTexture, nullptr);
    EXPECT_EQ(broken.BeginFrame(), -1);
}
}  // namespace

namespace {
// Where the batch transform puts a logical point on a 1024 x 768 output.
void ToPixel(const QS_MATRIX& m, float x, float y, float z, float& px, float& py) {
    // The point is a row vector multiplied from the left, with the translation in row 3. Division
    // by w gives -1 to 1 across the screen, which maps to the pixels; y is turned over because
    // pixels count downwards.
    const float cx = x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0];
    const float cy = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1];
    const float cw = x * m.m[0][3] + y * m.m[1][3] + z * m.m[2][3] + m.m[3][3];
    px = (cx / cw + 1.0f) * 0.5f * 1024.0f;
    py = (1.0f - cy / cw) * 0.5f * 768.0f;
}

TEST_F(RendererBatch, CameraAndProjectionNumbers) {
    // The eye stands where a view of 45 degrees spans the 768 units of the plane z = 0: 384 /
    // tan(pi / 8) = 384 * 2.41421 = 927.06. The far plane equals 769 * 2.41421 = 1856.53.
    EXPECT_NEAR(renderer->farPlane, 1856.53f, 0.01f);
    EXPECT_NEAR(renderer->cameraA->eye[0], 512.0f, 1e-4f);
    EXPECT_NEAR(renderer->cameraA->eye[1], 384.0f, 1e-4f);
    EXPECT_NEAR(renderer->cameraA->eye[2], 927.06f, 0.01f);
    EXPECT_NEAR(renderer->cameraA->view.m[3][2], -927.06f, 0.01f);
    EXPECT_EQ(renderer->cameraA->right[0], 1.0f);
    EXPECT_EQ(renderer->cameraA->up[1], 1.0f);
    EXPECT_NEAR(renderer->projection.m[1][1], 1.0f / std::tan(std::numbers::pi_v<float> / 8.0f), 1e-5f);
    EXPECT_NEAR(renderer->projection.m[0][0], renderer->projection.m[1][1] * 769.0f / 1025.0f, 1e-5f);
    EXPECT_EQ(renderer->projection.m[2][3], 1.0f);

    BeginFrame();
    DrawQuad(texture1);
    renderer->EndFrame();
    const QS_MATRIX& m = device->batches.at(0).transform;
    float px = 0, py = 0;
    ToPixel(m, 0, 0, 0, px, py);
    EXPECT_NEAR(py, 0.0f, 1e-3f);
    // The aspect is 769 / 1025 and not 3 / 4, so the edge falls 512 * (4 / 3 * 769 / 1025 - 1) =
    // 0.17 pixels outside the screen; the tolerance of 0.34 allows for that.
    EXPECT_NEAR(px, 0.0f, 1024.0f / 3000.0f);
    ToPixel(m, 512, 384, 0, px, py);
    EXPECT_NEAR(px, 512.0f, 1e-3f);
    EXPECT_NEAR(py, 384.0f, 1e-3f);
    ToPixel(m, 1024, 768, 0, px, py);
    EXPECT_NEAR(py, 768.0f, 1e-3f);
    EXPECT_NEAR(px, 1024.0f, 1024.0f / 3000.0f);
    // Toward the viewer is drawn larger.
    ToPixel(m, 612, 384, 100, px, py);
    // At z = 100 the eye is 827.06 away, so the offset of 100 grows to about 100 * 927.06 / 827.06
    // = 112.
    EXPECT_GT(px, 612.5f);
}

TEST_F(RendererBatch, LetterboxOfStretchedFullscreenDesktops) {
    struct Case {
        int32_t desktopWidth, desktopHeight;
        bool fullscreen, stretch;
        float first, second;
    };
    // The factors keep the 4:3 picture undistorted: on 1920 x 1080 it is 1440 wide, 1440 / 1920 =
    // 0.75; on 1280 x 1024 it is 960 high, 960 / 1024 = 0.9375. In a window or without stretch
    // both are 1.
    const Case cases[] = {
        {1920, 1080, true, true, 0.75f, 1.0f},
        {1280, 1024, true, true, 1.0f, 0.9375f},
        {2048, 1536, true, true, 1.0f, 1.0f},
        {1920, 1080, true, false, 1.0f, 1.0f},
        {1920, 1080, false, true, 1.0f, 1.0f},
    };
    const int32_t desktopWidth = QOR::gDesktopWidth;
    const int32_t desktopHeight = QOR::gDesktopHeight;
    const float far = renderer->farPlane;
    for (const Case& c : cases) {
        QOR::gDesktopWidth = c.desktopWidth;
        QOR::gDesktopHeight = c.desktopHeight;
        // SetMode ignores a mode that is already set, and the first three cases pass the same
        // arguments. Going back to the plain window first makes each second call a change that
        // takes in the new desktop size.
        renderer->SetMode(1024, 768, false, false);
        renderer->SetMode(1024, 768, c.fullscreen, c.stretch);
        EXPECT_FLOAT_EQ(renderer->letterbox.m[0][0], c.first) << c.desktopWidth << "x" << c.desktopHeight;
        EXPECT_FLOAT_EQ(renderer->letterbox.m[1][1], c.second) << c.desktopWidth << "x" << c.desktopHeight;
        const bool stretched = c.fullscreen && c.stretch;
        EXPECT_EQ(device->outputWidth, stretched ? c.desktopWidth : 1024);
        EXPECT_EQ(renderer->farPlane, far);
    }
    QOR::gDesktopWidth = desktopWidth;
    QOR::gDesktopHeight = desktopHeight;
}

TEST_F(RendererBatch, PointChainsGoOutInChunksThroughTheRing) {
    std::vector<QS_POINT_LINK> chain(1300);
    for (size_t i = 0; i < chain.size(); ++i) {
        // The vector has its full size from the start, so the addresses stored as links stay
        // valid; a null link ends the chain.
        chain[i] = {{static_cast<float>(i), 1, 0, 4, 0xFFFFFFFF}, i + 1 < chain.size() ? &chain[i + 1] : nullptr};
    }
    BeginFrame();
    renderer->model = QOR::MatrixTranslation(10, 20, 0);
    renderer->DrawPoints(chain.data(), texture1, 0x3416);
    ASSERT_EQ(device->pointDraws.size(), 3u);
    EXPECT_EQ(device->pointDraws[0].first, 0);
    EXPECT_EQ(device->pointDraws[0].count, 512);
    EXPECT_EQ(device->pointDraws[1].first, 512);
    EXPECT_EQ(device->pointDraws[2].first, 1024);
    EXPECT_EQ(device->pointDraws[2].count, 276);
    EXPECT_EQ(device->pointDraws[2].texture, texture1->handle);
    EXPECT_FLOAT_EQ(device->pointDraws[2].points[0].x, 1034.0f);
    EXPECT_FLOAT_EQ(device->pointDraws[2].points[0].y, 21.0f);
    // 1300 = 512 + 512 + 276. The last chunk takes 512 places of the ring although it fills 276,
    // so pointFill is 1536 and not 1300.
    EXPECT_EQ(renderer->pointFill, 1536);
    EXPECT_TRUE(Logged("pointSprites=1"));
    EXPECT_TRUE(Logged("additive=1"));
    // Two more chains reach the end of the ring and start again at 0.
    renderer->DrawPoints(chain.data(), texture1, 0x3416);
    renderer->DrawPoints(chain.data(), texture1, 0x3416);
    EXPECT_EQ(device->pointDraws[3].first, 1536);
    EXPECT_EQ(device->pointDraws[5].first, 2560);
    EXPECT_EQ(device->pointDraws[6].first, 3072);
    EXPECT_EQ(device->pointDraws[7].first, 3584);
    EXPECT_EQ(device->pointDraws[8].first, 0);
    EXPECT_EQ(device->pointDraws[8].count, 276);
    renderer->EndFrame();
}

TEST_F(RendererBatch, AfterPointsTheBatchRebindsItsTexture) {
    QS_POINT_LINK point{{0, 0, 0, 4, 0xFFFFFFFF}, nullptr};
    BeginFrame();
    DrawQuad(texture1);
    renderer->Flush();
    // The points bind texture2 without the batch taking part; if the batch relied on its own
    // memory of texture1, the next quad would be drawn with the wrong texture.
    renderer->DrawPoints(&point, texture2, 0x3416);
    DrawQuad(texture1);
    EXPECT_EQ(device->boundTexture, texture1->handle);
    renderer->EndFrame();
    EXPECT_EQ(device->batches.back().texture, texture1->handle);
}

// The loading screen's huge mesh once, then ordinary frames: both lists the frames alternate
// between give back what the huge one wrote.
TEST_F(RendererBatch, WhatAHugeFrameWroteIsGivenBackByTheFramesThatFollow) {
    device->recordVertices = false;
    std::vector<QS_VERTEX> mesh;
    std::vector<uint16_t> indices;
    for (int32_t quad = 0; quad < 2000; ++quad) {
        const std::vector<QS_VERTEX> corners = Quad(static_cast<float>(quad % 40), 0, 8, 8);
        mesh.insert(mesh.end(), corners.begin(), corners.end());
        for (const uint16_t index : kQuadIndices) indices.push_back(static_cast<uint16_t>(quad * 4 + index));
    }
    const uint32_t word = kQuadState;
    const auto frame = [&](int meshes, float x) {
        BeginFrame();
        for (int drawn = 0; drawn < meshes; ++drawn)
            renderer->Draw(mesh.data(), texture1, &word, static_cast<int32_t>(mesh.size()), indices.data(),
                           static_cast<int32_t>(indices.size()));
        DrawQuad(texture2, kQuadState, x);
        renderer->EndFrame();
        return renderer->PresentedFrame()->WrittenBytes();
    };
    const size_t huge = frame(8, 0);
    const size_t ordinary = frame(0, 1);
    EXPECT_GT(huge, 100 * ordinary);
    size_t last[2] = {};
    // x alternates between 0 and 1 so that no frame repeats the one before it, and last keeps one
    // size for each of the two lists. 250 frames give each list 125, more than the 120 that the
    // draw list's own tests allow for settling.
    for (int ordinaryFrame = 0; ordinaryFrame < 250; ++ordinaryFrame) last[ordinaryFrame % 2] = frame(0, static_cast<float>(ordinaryFrame % 2));
    EXPECT_EQ(last[0], ordinary);
    EXPECT_EQ(last[1], ordinary);
}

TEST_F(RendererBatch, UseCameraAFlushesAndSwitches) {
    BeginFrame();
    DrawQuad(texture1);
    EXPECT_EQ(renderer->currentCamera, &renderer->cameraB->view);
    // The quad was gathered for cameraB, and a batch carries a single transform, so it has to be
    // sent before the camera changes.
    renderer->UseCameraA();
    EXPECT_EQ(device->batches.size(), 1u);
    EXPECT_EQ(renderer->currentCamera, &renderer->cameraA->view);
    renderer->EndFrame();
}
}  // namespace

namespace {
// One frame as a test varies it: two quads, and what a case changes.
struct FrameShape {
    // 40 keeps the second quad clear of the first, which is 32 wide.
    float secondX = 40;
    uint32_t secondWord = kQuadState;
    bool secondHasTexture2 = true;
    uint32_t clearColour = 0xff444444;
    bool point = false;
    bool readBack = false;
};

class UnchangedFrames : public RendererBatch {
protected:
    void Frame(const FrameShape& shape = {}) {
        renderer->clearColour = shape.clearColour;
        BeginFrame();
        DrawQuad(texture1);
        DrawQuad(shape.secondHasTexture2 ? texture2 : texture1, shape.secondWord, shape.secondX);
        if (shape.point) {
            QS_POINT_LINK point{{5, 5, 0, 4, 0xFFFFFFFF}, nullptr};
            renderer->DrawPoints(&point, texture1, 0x3416);
        }
        if (shape.readBack) {
            QS_IMAGE image;
            renderer->ReadBackBuffer(image);
        }
        renderer->EndFrame();
    }

    // The same frame until a repeat of it is dropped: a frame that starts from other device states
    // than the last one (the first after a reset) sets them anew, and differs in that.
    void Settle(const FrameShape& shape = {}) {
        Frame(shape);
        Frame(shape);
        // Called for its side effect: it moves the mark past the two frames, so that the check
        // below judges the third alone.
        Submitted();
        Frame(shape);
        EXPECT_FALSE(Submitted());
    }

    // Whether the last frame reached the device's screen.
    bool Submitted() {
        // Each call compares with the presents counted at the call before and moves the mark, so a
        // second call for the same frame gives false.
        const bool submitted = device->presents > presents;
        presents = device->presents;
        return submitted;
    }

    int32_t presents = 0;
};

TEST_F(UnchangedFrames, ARepeatedFrameIsNotSubmitted) {
    Frame();
    EXPECT_TRUE(Submitted());
    EXPECT_EQ(device->batches.size(), 2u);
    // The second frame starts from the states the first left; from the third on each frame is
    // the one before it.
    Frame();
    Submitted();
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_FALSE(Submitted());
        EXPECT_TRUE(device->batches.empty());
    }
    EXPECT_EQ(device->drops, 3);
    // The frame itself was drawn as ever: only its submission was left out.
    EXPECT_EQ(renderer->drawCalls, 2);
    EXPECT_EQ(renderer->flushes, 2);
}

TEST_F(UnchangedFrames, EveryChangeOfTheFrameIsSubmitted) {
    struct Case {
        const char* what;
        FrameShape shape;
    };
    FrameShape moved, additive, otherTexture, otherClear, withPoint;
    moved.secondX = 41;
    additive.secondWord = kQuadState | 0x4;
    otherTexture.secondHasTexture2 = false;
    otherClear.clearColour = 0xff445544;
    withPoint.point = true;
    const Case cases[] = {{"a vertex moved", moved},
                          {"a state word", additive},
                          {"a texture", otherTexture},
                          {"the clear colour", otherClear},
                          {"a point sprite", withPoint}};
    for (const Case& c : cases) {
        Settle();
        Frame(c.shape);
        EXPECT_TRUE(Submitted()) << c.what;
        EXPECT_FALSE(device->batches.empty()) << c.what;
        Settle(c.shape);
    }
}

TEST_F(UnchangedFrames, AnAnimatingScreenIsSubmittedEveryFrame) {
    Frame();
    Submitted();
    for (int i = 1; i <= 10; ++i) {
        FrameShape shape;
        shape.secondX = 40.0f + static_cast<float>(i);
        Frame(shape);
        EXPECT_TRUE(Submitted()) << i;
        ASSERT_EQ(device->batches.size(), 2u);
        EXPECT_FLOAT_EQ(device->batches[1].vertices[0].x, 40.0f + static_cast<float>(i));
    }
    EXPECT_EQ(device->drops, 0);
}

TEST_F(UnchangedFrames, WhatTheFrameDoesNotShowForcesTheNextOne) {
    QS_TEXTURE* spare = renderer->CreateTexture(8, 8);
    struct Case {
        const char* what;
        std::function<void()> happen;
        bool readBack;
    };
    // These cases leave the drawn frame as it was, so comparing it with the last one cannot reveal
    // them; the renderer has to note them itself. They run in order, and spare is released in one
    // of them. The worker's thread is joined at once, so its texture exists before the frame
    // begins.
    const Case cases[] = {
        {"a redraw asked for", [&] { renderer->RedrawNextFrame(); }, false},
        {"a texture made", [&] { renderer->CreateTexture(8, 8); }, false},
        {"a texture released", [&] { renderer->ReleaseTexture(spare); }, false},
        {"a texture made by the loading worker", [&] { std::thread([&] { renderer->CreateTexture(8, 8); }).join(); },
         false},
        {"a mode change",
         [&] {
             // Two calls, because setting the current mode does nothing. The second returns to the
             // mode before, so the frame's content is the same although the device was reset.
             renderer->SetMode(1024, 768, false, true);
             renderer->SetMode(1024, 768, false, false);
         },
         false},
        {"a read-back in the frame", [] {}, true},
    };
    for (const Case& c : cases) {
        Settle();
        c.happen();
        FrameShape shape;
        shape.readBack = c.readBack;
        Frame(shape);
        EXPECT_TRUE(Submitted()) << c.what;
        EXPECT_EQ(device->batches.size(), 2u) << c.what;
    }
}

TEST_F(UnchangedFrames, WindowEventsForceTheNextFrame) {
    QCAppWindow* window = QOR::OpenInputWindow("unchanged frames");
    const SDL_WindowEventID events[] = {SDL_WINDOWEVENT_EXPOSED,      SDL_WINDOWEVENT_SHOWN,
                                        SDL_WINDOWEVENT_RESTORED,     SDL_WINDOWEVENT_SIZE_CHANGED,
                                        SDL_WINDOWEVENT_DISPLAY_CHANGED, SDL_WINDOWEVENT_FOCUS_GAINED,
                                        SDL_WINDOWEVENT_FOCUS_LOST};
    // Opening the window may queue events of its own; they are taken out here so that they do not
    // force a frame during the first Settle.
    QOR::PumpMessages();
    for (SDL_WindowEventID event : events) {
        Settle();
        QOR::InjectWindowEvent(event);
        // An injected event waits in the queue until the pump handles it, so this has to run
        // before the frame that should show its effect.
        QOR::PumpMessages();
        Frame();
        EXPECT_TRUE(Submitted()) << event;
    }
    // A move of the window leaves what it shows alone.
    Settle();
    QOR::InjectWindowEvent(SDL_WINDOWEVENT_MOVED);
    QOR::PumpMessages();
    Frame();
    EXPECT_FALSE(Submitted());
    QOR::CloseInputWindow(window);
}
}  // namespace
