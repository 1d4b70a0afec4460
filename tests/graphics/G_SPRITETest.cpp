/*
 * Checks sprites, nine-slice frames and particle systems by their fields and by what they send to
 * a recording device. The fixture installs a renderer in the global gRenderer before a test
 * creates its first sprite, since new sprites start on that renderer's default texture. Drawing
 * happens between BeginFrame and EndFrame, after which the tests read the recorded batches or
 * point draws. Textures made here by hand are detached from their sprites before they are
 * released.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/QCNineSlice.h"
#include "engine/graphics/QC_PARTICLE_SYSTEM.h"
#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"

namespace {
// A renderer on the recording device: what is drawn can be read back vertex by vertex.
class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = std::make_unique<QCRenderer>();
        auto recording = std::make_unique<QCRecordingDevice>();
        // The renderer takes ownership of the device in the next call, so the plain pointer has to
        // be fetched first. It stays usable until TearDown destroys the renderer.
        device = recording.get();
        ASSERT_EQ(renderer->InitDevice(0.1f, 0.0f, std::move(recording)), 1);
        QOR::gRenderer = renderer.get();
    }
    void TearDown() override {
        // The global is cleared first so that it never points to a destroyed renderer. The sprites
        // are locals of the tests and are gone by now.
        QOR::gRenderer = nullptr;
        renderer.reset();
    }
    // The drawn positions of the last batch's vertices (model matrix applied by the renderer).
    std::vector<QS_VERTEX> DrawnVertices(G_SPRITE& sprite) {
        EXPECT_EQ(renderer->BeginFrame(), 1);
        sprite.Draw();
        renderer->EndFrame();
        EXPECT_FALSE(device->batches.empty());
        // With nothing recorded the result is empty, so a caller that checks the vertex count
        // fails there instead of reading the back of an empty vector.
        return device->batches.empty() ? std::vector<QS_VERTEX>{} : device->batches.back().vertices;
    }

    std::unique_ptr<QCRenderer> renderer;
    QCRecordingDevice* device = nullptr;
};
}  // namespace

TEST_F(Pictures, ANewSpriteIsWhiteWithWholeUvsOnTheDefaultTexture) {
    G_SPRITE sprite;
    EXPECT_EQ(sprite.texture, renderer->defaultTexture);
    EXPECT_FALSE(sprite.HoldsRealTexture());
    EXPECT_EQ(sprite.state, 0x2432u);
    EXPECT_EQ(sprite.hotSpot, 4);
    // A width of -1 means that no size has been given; setting a texture then fills it in.
    EXPECT_EQ(sprite.width, -1.0f);
    EXPECT_EQ(sprite.quad[2].u, 1.0f);
    EXPECT_EQ(sprite.quad[3].colour, 0xFFFFFFFFu);
    EXPECT_EQ(sprite.indexCount, 6);
}

TEST_F(Pictures, SizeComesFromTheTextureOnlyWhenNoneWasGiven) {
    QS_TEXTURE* texture = renderer->CreateTexture(64, 32);
    G_SPRITE automatic;
    automatic.SetTextureHandle(texture);
    EXPECT_EQ(automatic.width, 64.0f);
    EXPECT_EQ(automatic.height, 32.0f);
    // Hot spot 4 is the middle, so the anchor follows the new size: half of 64.
    EXPECT_EQ(automatic.transform->anchor.x, 32.0f);
    G_SPRITE sized;
    sized.SetSize(10, 10);
    sized.SetTextureHandle(texture);
    EXPECT_EQ(sized.width, 10.0f);
    // The UVs now cover only as many texels as the sprite has pixels, 10 of 64 across and 10 of 32
    // down, instead of squeezing the whole texture into the quad.
    sized.MapTexelsToSize();
    EXPECT_FLOAT_EQ(sized.quad[2].u, 10.0f / 64.0f);
    EXPECT_FLOAT_EQ(sized.quad[2].v, 10.0f / 32.0f);
    automatic.texture = renderer->defaultTexture;  // not from the repository: nothing to give back
    sized.texture = renderer->defaultTexture;
    renderer->ReleaseTexture(texture);
}

TEST_F(Pictures, EachHotSpotPlacesTheQuadAroundThePosition) {
    // Spot modulo 3 picks the column and spot divided by 3 the row, each moving the quad by half
    // its size. Spot 5 is column 2, row 1: left is 100 - 20 = 80 and top is 50 - 5 = 45.
    const float expectedLeft[9] = {100, 90, 80, 100, 90, 80, 100, 90, 80};
    const float expectedTop[9] = {50, 50, 50, 45, 45, 45, 40, 40, 40};
    for (int32_t spot = 0; spot < 9; ++spot) {
        G_SPRITE sprite;
        sprite.SetSize(20, 10);
        sprite.SetHotSpot(spot, 0, 0);
        sprite.transform->position = {100, 50, 0};
        const std::vector<QS_VERTEX> drawn = DrawnVertices(sprite);
        ASSERT_EQ(drawn.size(), 4u);
        // Vertex 0 is the upper-left corner and vertex 2 the lower-right one, so these two fix
        // both place and size.
        EXPECT_FLOAT_EQ(drawn[0].x, expectedLeft[spot]) << "hot spot " << spot;
        EXPECT_FLOAT_EQ(drawn[0].y, expectedTop[spot]) << "hot spot " << spot;
        EXPECT_FLOAT_EQ(drawn[2].x, expectedLeft[spot] + 20) << "hot spot " << spot;
        EXPECT_FLOAT_EQ(drawn[2].y, expectedTop[spot] + 10) << "hot spot " << spot;
    }
    G_SPRITE sprite;
    // Valid spots run from 0 to 8; a number beyond them leaves the current one in place.
    sprite.SetHotSpot(9, 0, 0);
    EXPECT_EQ(sprite.hotSpot, 4);
}

TEST_F(Pictures, ReadsItsDescriptionAndKeepsValuesForUnreadableItems) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<s TEXTURE='ignored'><FILE>data/share/main button.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT>"
        "<POS>10 20</POS><SIZE>30 40</SIZE><COLOR>128 255 0 0</COLOR><TEXEL>0 0 0.5 0.25</TEXEL></s>"
        "<t TEXTURE='t.png'><POS>bad</POS><SIZE>7</SIZE><COLOR>1 2</COLOR><TEXEL>1 2 3</TEXEL>"
        "<TRANSFORM>1 2 3</TRANSFORM></t>"));
    G_SPRITE sprite(doc.child("s"));
    // A FILE element takes precedence over the TEXTURE attribute, which counts only when there is
    // no FILE, as in the second description.
    EXPECT_EQ(sprite.textureName, "data/share/main button.png");
    EXPECT_EQ(sprite.hotSpot, 0);
    EXPECT_EQ(sprite.transform->position.y, 20.0f);
    EXPECT_EQ(sprite.width, 30.0f);
    EXPECT_EQ(sprite.quad[2].y, 40.0f);
    // The colour is listed alpha first: 128, 255, 0, 0 becomes 0x80, 0xFF, 0x00, 0x00.
    EXPECT_EQ(sprite.quad[1].colour, 0x80FF0000u);
    // The texels are left, top, right, bottom, so the right edge shows in corner 2 and the bottom
    // edge in corner 3.
    EXPECT_EQ(sprite.quad[2].u, 0.5f);
    EXPECT_EQ(sprite.quad[3].v, 0.25f);
    EXPECT_EQ(sprite.texture, renderer->defaultTexture);  // not acquired by reading

    // Here the items hold too few numbers or no number at all. Such an item is dropped as a whole:
    // the two colour values given, for example, don't change the white.
    G_SPRITE other(doc.child("t"));
    EXPECT_EQ(other.textureName, "t.png");
    EXPECT_EQ(other.transform->position.x, 0.0f);
    EXPECT_EQ(other.width, -1.0f);
    EXPECT_EQ(other.quad[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(other.quad[2].u, 1.0f);
    EXPECT_FALSE(other.LoadFromXml(pugi::xml_node()));
}

TEST_F(Pictures, CopiesOwnTheirTransformOrShareABorrowedOne) {
    G_SPRITE source("x");
    source.transform->position.x = 5;
    G_SPRITE copy(source);
    // Two sprites with one owned transform would move together, and both would delete it.
    EXPECT_NE(copy.transform, source.transform);
    EXPECT_EQ(copy.transform->position.x, 5.0f);
    EXPECT_EQ(copy.textureName, "x");
    QS_TRANSFORM3 shared;
    G_SPRITE borrowing;
    // The sprite's own transform has to be deleted before its pointer is overwritten, or it would
    // leak. Clearing ownsTransform then keeps the destructor away from the local one, which is
    // declared earlier and so outlives its borrowers.
    delete borrowing.transform;
    borrowing.transform = &shared;
    borrowing.ownsTransform = 0;
    G_SPRITE second(borrowing);
    EXPECT_EQ(second.transform, &shared);
    // Self-assignment must not drop or replace the transform it is about to read.
    second = second;
    EXPECT_EQ(second.transform, &shared);
    second = source;
    // Source owns its transform, so the assigned sprite can't point to it, even though it was
    // borrowing one until now.
    EXPECT_NE(second.transform, source.transform);
}

TEST_F(Pictures, NineSliceStretchesTheMiddleAndPutsTheCornersFlush) {
    QS_TEXTURE* corner = renderer->CreateTexture(8, 8);
    QCNineSlice frame;
    for (G_SPRITE& piece : frame.pieces) piece.SetTextureHandle(corner);
    frame.UpdateLayout();
    // Two corners of 8 pixels side by side set the minimum of 16, and the frame takes that size
    // until it is given a larger one.
    EXPECT_EQ(frame.minWidth, 16.0f);
    EXPECT_EQ(frame.width, 16.0f);
    EXPECT_EQ(frame.height, 16.0f);
    frame.width = 100;
    frame.height = 40;
    frame.transform.position = {200, 100, 0};
    // Width, height and position are plain fields; the pieces take on the new size only through
    // this call. The corners keep their 8 pixels, which leaves 100 - 16 = 84 and 40 - 16 = 24 for
    // the middle.
    frame.Layout();
    EXPECT_EQ(frame.pieces[QCNineSlice::kMid].width, 84.0f);
    EXPECT_EQ(frame.pieces[QCNineSlice::kMid].height, 24.0f);
    EXPECT_EQ(frame.pieces[QCNineSlice::kUp].width, 84.0f);
    EXPECT_EQ(frame.pieces[QCNineSlice::kLeft].height, 24.0f);
    // The two bits go with the directions in which a piece is stretched: both for the middle,
    // 0x8000 alone for the upper edge, neither for a corner.
    EXPECT_EQ(frame.pieces[QCNineSlice::kMid].state & 0x18000u, 0x18000u);
    EXPECT_EQ(frame.pieces[QCNineSlice::kUp].state & 0x18000u, 0x8000u);
    EXPECT_EQ(frame.pieces[QCNineSlice::kUL].state & 0x18000u, 0u);

    ASSERT_EQ(renderer->BeginFrame(), 1);
    frame.Draw();
    renderer->EndFrame();
    // Nine quads: the frame spans 150..250 by 80..120 with the corners on its corners.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    size_t vertices = 0;
    for (const auto& batch : device->batches) {
        for (const QS_VERTEX& v : batch.vertices) {
            left = std::min(left, v.x), right = std::max(right, v.x);
            top = std::min(top, v.y), bottom = std::max(bottom, v.y);
            ++vertices;
        }
    }
    EXPECT_EQ(vertices, 36u);
    // The position is the frame's centre: 200 minus and plus 50 across, 100 minus and plus 20
    // down.
    EXPECT_FLOAT_EQ(left, 150.0f);
    EXPECT_FLOAT_EQ(right, 250.0f);
    EXPECT_FLOAT_EQ(top, 80.0f);
    EXPECT_FLOAT_EQ(bottom, 120.0f);
    // All nine pieces hold the same handle, so each has to let go of it before the texture is
    // released and before the pieces are destroyed.
    for (G_SPRITE& piece : frame.pieces) piece.texture = renderer->defaultTexture;
    renderer->ReleaseTexture(corner);
}

TEST_F(Pictures, ParticlesAreDrawnAsOnePointDrawFromTheLiveList) {
    QC_PARTICLE_SYSTEM system(renderer->defaultTexture);
    system.SetFrequency(1000.0f);
    system.StartEmission(0.0f);
    QOR::gHooks.frameTime = 0.01f;
    system.Update();
    system.Update();
    QOR::gHooks.frameTime = 0.0f;
    // StartEmission with no delay emits the first particle, and each of the two updates adds one.
    ASSERT_EQ(system.liveCount, 3);
    ASSERT_EQ(renderer->BeginFrame(), 1);
    system.Draw();
    renderer->EndFrame();
    // The three particles share one draw call, with one point each instead of a quad.
    ASSERT_EQ(device->pointDraws.size(), 1u);
    EXPECT_EQ(device->pointDraws[0].count, 3);
    ASSERT_EQ(device->pointDraws[0].points.size(), 3u);
    EXPECT_EQ(device->pointDraws[0].points[0].size, 16.0f);  // the default texture's height
}
