/*
 * Checks the textured quad: its corners and texture coordinates, regions and strip frames, anchor,
 * transform ownership and the vertices it finally sends. Setters are verified on quadVertices
 * directly, while drawing is verified on the batch a recording device receives after a flush. The
 * corners run clockwise from the upper left, 0 to 3, which the expected coordinates rely on
 * throughout. The texture is 64 x 32, so width and height cannot be confused unnoticed. A few
 * tests at the end cover the free geometry functions and need no renderer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/QCQuad.h"
#include "engine/graphics/QORQuadLayout.h"
#include "engine/graphics/QORGeometry.h"
#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Keeps a frame open around each test, since drawing needs one. The renderer owns the device; the
// raw pointer is for reading the recording.
class Quads : public testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<QCRecordingDevice>();
        device = owned.get();
        ASSERT_EQ(renderer.InitDevice(0.1f, 0.0f, std::move(owned)), 1);
        texture = renderer.CreateTexture(64, 32);
        ASSERT_EQ(renderer.BeginFrame(), 1);
    }
    void TearDown() override { renderer.EndFrame(); }

    // The vertices of the last batch, flushed now.
    const std::vector<QS_VERTEX>& Drawn() {
        renderer.Flush();
        return device->batches.back().vertices;
    }

    QCRecordingDevice* device = nullptr;
    QCRenderer renderer;
    QS_TEXTURE* texture = nullptr;
};

void ExpectUV(const QCQuad& quad, int vertex, float u, float v) {
    EXPECT_NEAR(quad.quadVertices[vertex].u, u, 1e-6f) << "vertex " << vertex;
    EXPECT_NEAR(quad.quadVertices[vertex].v, v, 1e-6f) << "vertex " << vertex;
}

// The untextured default has vertex colour 0 and no transform, so both must come from a later
// call.
TEST_F(Quads, ANewQuadIsEmptyAndTransparent) {
    const QCQuad quad;
    EXPECT_EQ(quad.state, 0x2432u);
    EXPECT_EQ(quad.vertices, quad.quadVertices);
    EXPECT_EQ(quad.vertexCount, 4);
    EXPECT_EQ(quad.indexCount, 6);
    EXPECT_EQ(quad.indices[2], 2);
    EXPECT_EQ(quad.indices[5], 3);
    EXPECT_EQ(quad.texture, nullptr);
    EXPECT_EQ(quad.transform, nullptr);
    EXPECT_EQ(quad.quadVertices[2].colour, 0u);
    EXPECT_EQ(quad.uvRight, 1.0f);
    EXPECT_FALSE(quad.rotated);
}

TEST_F(Quads, FromATextureItTakesThePictureAtItsSize) {
    QS_TRANSFORM3 placed;
    const QCQuad quad(texture, &placed);
    EXPECT_EQ(quad.texture, texture);
    EXPECT_EQ(quad.transform, &placed);
    EXPECT_FALSE(quad.ownsTransform);
    EXPECT_EQ(quad.quadVertices[1].x, 64);
    EXPECT_EQ(quad.quadVertices[2].y, 32);
    EXPECT_EQ(quad.quadVertices[3].x, 0);
    ExpectUV(quad, 2, 1, 1);
    EXPECT_EQ(quad.quadVertices[0].colour, 0xFFFFFFFFu);
    QCQuad own(texture, nullptr);
    // A null transform makes the quad create and own one; a given transform is merely pointed to
    // and stays with the caller.
    EXPECT_TRUE(own.ownsTransform);
    ASSERT_NE(own.transform, nullptr);
    EXPECT_EQ(own.transform->scale.x, 1);
    // With a transform argument a null texture is an error, unlike the overload with a single
    // argument, which accepts it and removes the texture.
    EXPECT_EQ(own.SetTexture(nullptr, nullptr), -1);
}

TEST_F(Quads, RegionsMapTheirCornersStraightOrTurned) {
    QCQuad quad;
    EXPECT_EQ(quad.SetTextureRegion(nullptr, nullptr), -1);
    QS_TEXTURE_REGION empty;
    EXPECT_EQ(quad.SetTextureRegion(&empty, nullptr), -1);
    // The refused calls have not created a transform, so a failed SetTextureRegion leaves the quad
    // untouched.
    EXPECT_EQ(quad.transform, nullptr);

    // The four numbers are top, right, left and bottom, so the region spans u 0.5 to 0.75 and v
    // 0.25 to 0.5. The 20 x 10 before them is the size on screen and is independent of the
    // coordinates.
    QS_TEXTURE_REGION region{texture, 20, 10, 0.25f, 0.75f, 0.5f, 0.5f, false};
    ASSERT_EQ(quad.SetTextureRegion(&region, nullptr), 1);
    EXPECT_EQ(quad.quadVertices[2].x, 20);
    EXPECT_EQ(quad.quadVertices[2].y, 10);
    ExpectUV(quad, 0, 0.5f, 0.25f);
    ExpectUV(quad, 1, 0.75f, 0.25f);
    ExpectUV(quad, 2, 0.75f, 0.5f);
    ExpectUV(quad, 3, 0.5f, 0.5f);
    // In a turned region the picture's top edge runs up the left side of the region: corner 0
    // takes the lower left coordinates, corner 1 the upper left, and so on round.
    region.rotated = true;
    quad.SetTextureRegion(&region, nullptr);
    ExpectUV(quad, 0, 0.5f, 0.5f);
    ExpectUV(quad, 1, 0.5f, 0.25f);
    ExpectUV(quad, 2, 0.75f, 0.25f);
    ExpectUV(quad, 3, 0.75f, 0.5f);
}

TEST_F(Quads, StripFrames) {
    QCQuad quad(texture, nullptr);
    // Frame 2 of 5 covers 2/5 to 3/5 of the width and the full height.
    quad.SetStripFrame(5, 0, 2, 0);
    ExpectUV(quad, 0, 0.4f, 0);
    ExpectUV(quad, 1, 0.6f, 0);
    ExpectUV(quad, 2, 0.6f, 1);
    ExpectUV(quad, 3, 0.4f, 1);
    // Past the strip the frames step whole heights downwards.
    quad.SetStripFrame(5, 0, 6, 0);
    ExpectUV(quad, 0, 0.2f, 1);
    ExpectUV(quad, 2, 0.4f, 2);
    // A strip of zero frames would divide by zero; the call leaves the coordinates of the previous
    // one in place.
    quad.SetStripFrame(0, 0, 3, 0);
    ExpectUV(quad, 2, 0.4f, 2);

    QS_TEXTURE_REGION turned{texture, 64, 32, 0, 1, 0, 1, true};
    quad.SetTextureRegion(&turned, nullptr);
    // In a turned strip the frames follow one another up the v axis from 1: frame 1 of 4 starts at
    // 1 - 1/4 = 0.75 and ends at 0.5.
    quad.SetStripFrame(4, 0, 1, 0);
    ExpectUV(quad, 0, 0, 0.75f);
    ExpectUV(quad, 1, 0, 0.5f);
    ExpectUV(quad, 2, 1, 0.5f);
    ExpectUV(quad, 3, 1, 0.75f);
}

TEST_F(Quads, TexelsMapOneToOnePixel) {
    QCQuad quad(texture, nullptr);
    // The corners are resized by hand, and the fraction of 16.7 is dropped before mapping: 16/64 =
    // 0.25 across and 8/32 = 0.25 down. When turned, the picture's width runs up from v = 1 to
    // 0.75 instead.
    quad.quadVertices[1].x = quad.quadVertices[2].x = 16.7f;
    quad.quadVertices[2].y = quad.quadVertices[3].y = 8;
    quad.MapTexelsToSize();
    ExpectUV(quad, 0, 0, 0);
    ExpectUV(quad, 1, 0.25f, 0);
    ExpectUV(quad, 2, 0.25f, 0.25f);
    ExpectUV(quad, 3, 0, 0.25f);
    quad.rotated = true;
    quad.MapTexelsToSize();
    ExpectUV(quad, 0, 0, 1);
    ExpectUV(quad, 1, 0, 0.75f);
    ExpectUV(quad, 2, 0.25f, 0.75f);
    ExpectUV(quad, 3, 0.25f, 1);
}

TEST_F(Quads, HotSpotsSetTheAnchor) {
    struct Case {
        int32_t hotSpot;
        float x, y;
    };
    // Hot spots count three per row, so number 5 is column 2, row 1: x = 2 x 32 and y = 1 x 16.
    // The offset is added on top, which makes the anchor (65, 14).
    const Case cases[] = {{0, 0, 0},   {1, 32, 0},  {2, 64, 0},  {3, 0, 16}, {4, 32, 16},
                          {5, 64, 16}, {6, 0, 32},  {7, 32, 32}, {8, 64, 32}};
    QCQuad quad(texture, nullptr);
    for (const Case& c : cases) {
        quad.SetHotSpot(c.hotSpot, 1, -2);
        EXPECT_EQ(quad.transform->anchor.x, c.x + 1) << c.hotSpot;
        EXPECT_EQ(quad.transform->anchor.y, c.y - 2) << c.hotSpot;
    }
    // 9 is out of range and ignored: 65 is still the 64 + 1 of hot spot 8.
    quad.SetHotSpot(9, 0, 0);
    EXPECT_EQ(quad.transform->anchor.x, 65);
}

TEST_F(Quads, MeshTexturesFollowTheTexturedBit) {
    QC_MESH mesh;
    // A bare QC_MESH refuses the texture that a quad accepts.
    EXPECT_EQ(mesh.SetTexture(texture), -1);
    QCQuad quad;
    EXPECT_EQ(quad.SetTexture(nullptr), 1);
    // Without a texture the bit 0x400 leaves the state, and setting a texture puts it back.
    EXPECT_EQ(quad.state, 0x2032u);
    EXPECT_EQ(quad.SetTexture(texture), 1);
    EXPECT_EQ(quad.state, 0x2432u);
    EXPECT_EQ(quad.texture, texture);
}

TEST_F(Quads, DrawingUsesTheWorldTransformOfTheChain) {
    QS_TRANSFORM3 parent;
    parent.position = {100, 100, 0};
    parent.rotation.z = kPi / 2;
    parent.scale = {2, 2, 1};
    QS_TRANSFORM3 child;
    child.position = {10, 0, 0};
    child.parent = &parent;
    QCQuad quad(texture, &child);
    quad.Draw();
    const std::vector<QS_VERTEX>& v = Drawn();
    ASSERT_EQ(v.size(), 4u);
    // The origin of the child is (10, 0), doubled to (20, 0) and turned to (0, 20), then moved by
    // (100, 100). For corner 1 the sum is (64 + 10) x 2 = 148, which ends up at y = 248.
    EXPECT_NEAR(v[0].x, 100, 1e-3f);
    EXPECT_NEAR(v[0].y, 120, 1e-3f);
    // (64, 0) scaled by 2 and turned a quarter clockwise on the screen.
    EXPECT_NEAR(v[1].x, 100, 1e-3f);
    EXPECT_NEAR(v[1].y, 248, 1e-3f);
}

TEST_F(Quads, DrawAtLeavesTheTransformAsItWas) {
    QCQuad quad(texture, nullptr);
    QS_TRANSFORM3& t = *quad.transform;
    t.position = {5, 6, 7};
    t.rotation = {0.1f, 0.2f, 0.3f};
    t.scale = {3, 4, 5};
    // Drawn at (200, 100) with scale 2 and no turn, so the lower right corner is at 200 + 128 and
    // 100 + 64. The position, rotation and scale set above do not take part.
    quad.DrawAt(200, 100, 0, 2, 0);
    const std::vector<QS_VERTEX>& v = Drawn();
    EXPECT_NEAR(v[2].x, 328, 1e-3f);
    EXPECT_NEAR(v[2].y, 164, 1e-3f);
    EXPECT_EQ(t.position.x, 5);
    EXPECT_EQ(t.position.y, 6);
    // z is the exception: position.z comes back as 0 and scale.z as 1, not as the 7 and 5 set
    // before. Callers that use z must set it again.
    EXPECT_EQ(t.position.z, 0);
    EXPECT_EQ(t.rotation.y, 0.2f);
    EXPECT_EQ(t.scale.x, 3);
    EXPECT_EQ(t.scale.y, 4);
    EXPECT_EQ(t.scale.z, 1);
}

TEST_F(Quads, DrawRegionDrawsAPartAtAPlaceAndSize) {
    QCQuad quad(texture, nullptr);
    // An anchor that would shift the quad by 9, set to show that DrawRegion places the upper left
    // corner at (300, 200) regardless.
    quad.transform->anchor = {9, 9, 0};
    // After the position come left, top, right and bottom of the part in texture coordinates, then
    // the width 10 and height 12 on screen.
    quad.DrawRegion(300, 200, 0.25f, 0, 0.5f, 0.5f, 10, 12);
    const std::vector<QS_VERTEX>& v = Drawn();
    EXPECT_NEAR(v[0].x, 300, 1e-4f);
    EXPECT_NEAR(v[2].x, 310, 1e-4f);
    EXPECT_NEAR(v[2].y, 212, 1e-4f);
    EXPECT_NEAR(v[0].u, 0.25f, 1e-6f);
    EXPECT_NEAR(v[2].u, 0.5f, 1e-6f);
    EXPECT_NEAR(v[2].v, 0.5f, 1e-6f);
}

TEST_F(Quads, ItsOwnTransformGivenBackIsKept) {
    QCQuad quad(texture, nullptr);
    ASSERT_TRUE(quad.ownsTransform);
    QS_TRANSFORM3* own = quad.transform;
    own->position.x = 40.0f;
    // The argument is the transform the quad already owns. Deleting the old one before storing the
    // new would leave a dangling pointer, so this case must keep both object and ownership.
    ASSERT_EQ(quad.SetTexture(texture, quad.transform), 1);
    EXPECT_EQ(quad.transform, own);
    EXPECT_TRUE(quad.ownsTransform);
    EXPECT_EQ(quad.transform->position.x, 40.0f);
    quad.Draw();
    EXPECT_EQ(Drawn()[0].x, 40.0f);
}

TEST_F(Quads, CopiesOwnTheirVerticesAndTransform) {
    QCQuad quad(texture, nullptr);
    quad.transform->position.x = 42;
    const QCQuad copy(quad);
    // A copy's vertices pointer must lead to its own array; copied as it is, it would draw from
    // the source and dangle once that is gone.
    EXPECT_EQ(copy.vertices, copy.quadVertices);
    ASSERT_NE(copy.transform, quad.transform);
    EXPECT_EQ(copy.transform->position.x, 42);
    QS_TRANSFORM3 shared;
    QCQuad user(texture, &shared);
    QCQuad assigned;
    assigned = user;
    // Ownership decides how a transform is copied: one the quad owns is duplicated, as above, and
    // one from outside stays shared.
    EXPECT_EQ(assigned.transform, &shared);
    EXPECT_EQ(assigned.quadVertices[1].x, 64);
}

TEST_F(Quads, QuadsAndSpritesShareOneIndexArray) {
    const QCQuad quad;
    const QCQuad copy(quad);
    const G_SPRITE sprite;
    const G_SPRITE spriteCopy(sprite);
    for (const QC_MESH* mesh : {static_cast<const QC_MESH*>(&quad), static_cast<const QC_MESH*>(&copy),
                                static_cast<const QC_MESH*>(&sprite), static_cast<const QC_MESH*>(&spriteCopy)}) {
        // Compares addresses, not contents: copying must neither duplicate the indices nor point
        // into the source object.
        EXPECT_EQ(mesh->indices, QOR::kQuadIndices);
        EXPECT_EQ(mesh->indexCount, 6);
    }
    EXPECT_EQ((std::vector<uint16_t>(QOR::kQuadIndices, QOR::kQuadIndices + 6)),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
}

TEST(Geometry, VertexColours) {
    QS_VERTEX vertices[3] = {};
    QOR::SetVertexColours(vertices, 3, 0x80FF00FF);
    EXPECT_EQ(vertices[2].colour, 0x80FF00FFu);
}

TEST(Geometry, AngleBetweenVectors) {
    struct Case {
        QS_VECTOR2 a, b;
        float angle;
    };
    // The angle runs from a to b, positive from the x axis towards the y axis, and is above 0 and
    // up to 2 pi. Equal directions, or a zero vector, therefore give 2 pi and not 0. (2, 2) stands
    // at 45 degrees and (0, 5) at 90, which leaves pi / 4.
    const Case cases[] = {
        {{1, 0}, {0, 1}, kPi / 2},     {{0, 1}, {1, 0}, 3 * kPi / 2}, {{1, 0}, {1, 0}, 2 * kPi},
        {{0, 0}, {1, 0}, 2 * kPi},     {{1, 0}, {-1, 0}, kPi},         {{2, 2}, {0, 5}, kPi / 4},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(QOR::AngleBetween(c.a, c.b), c.angle, 1e-5f) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
    }
    EXPECT_EQ(QOR::AngleBetween({0, 0}, {0, 0}), 6.2831855f);
}

TEST(Geometry, CubicBezier) {
    const QOR::Vector3 p0{0.1f, 0.2f, 0.3f}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4.7f, 0, 9};
    QOR::Vector3 out;
    QOR::BezierCubic(out, p0, p1, p2, p3, 0);
    // Exact comparison on purpose: at t = 0 and t = 1 the curve must hit its end points without
    // rounding error.
    EXPECT_EQ(out.x, p0.x);
    EXPECT_EQ(out.z, p0.z);
    QOR::BezierCubic(out, p0, p1, p2, p3, 1);
    EXPECT_EQ(out.x, p3.x);
    EXPECT_EQ(out.z, p3.z);
    QOR::BezierCubic(out, p0, p1, p2, p3, 0.5f);
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8. The y sum below has no fourth term because
    // p3.y is 0.
    EXPECT_NEAR(out.x, 0.125f * 0.1f + 0.375f * 1 + 0.375f * 3 + 0.125f * 4.7f, 1e-5f);
    EXPECT_NEAR(out.y, 0.125f * 0.2f + 0.375f * 2 + 0.375f * 2, 1e-5f);
}
}  // namespace
