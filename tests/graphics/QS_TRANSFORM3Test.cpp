/*
 * Checks transform arithmetic against numbers worked out by hand: a child composed with its
 * parents, the twelve-number text form, positions given as layout fractions in XML, the matrix
 * built from a transform and the way from a screen point back into a local frame. Make leaves the
 * anchor and the parent at their defaults, so a test that needs either sets it afterwards. Parents
 * are plain pointers, so a parent has to outlive the child that is asked. MatrixFromTransform
 * builds on what the matrix already holds, so its test begins with an identity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include <pugixml.hpp>

#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/graphics/QS_TRANSFORM3_AUTO.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

QS_TRANSFORM3 Make(float x, float y, float angle = 0, float scale = 1) {
    QS_TRANSFORM3 t;
    t.position = {x, y, 0};
    t.rotation = {0, 0, angle};
    t.scale = {scale, scale, scale};
    return t;
}

TEST(Transform, FreshTransformIsZeroWithUnitScale) {
    const QS_TRANSFORM3 t;
    EXPECT_EQ(t.position.x, 0);
    EXPECT_EQ(t.anchor.y, 0);
    EXPECT_EQ(t.rotation.z, 0);
    EXPECT_EQ(t.scale.x, 1);
    EXPECT_EQ(t.scale.z, 1);
    EXPECT_EQ(t.parent, nullptr);
}

// A child's position takes on its parent's scale, angle and position, from the root down. For the
// turned and scaled parent, (10, 0) doubles to (20, 0), turns by a quarter to (0, 20) and lands at
// (100, 120). In the last case (0, 40) halves to (0, 20), and a quarter turn the other way makes
// it (20, 0), hence x 220.
TEST(Transform, ParentChainsComposeOnlyXAndY) {
    struct Case {
        const char* name;
        std::vector<QS_TRANSFORM3> chain;  // root first, the transform asked last
        float x, y, angle, scale;
    };
    const std::vector<Case> cases = {
        {"no parent", {Make(10, 20, 0.5f, 3)}, 10, 20, 0.5f, 3},
        {"turned and scaled parent", {Make(100, 100, kPi / 2, 2), Make(10, 0)}, 100, 120, kPi / 2, 2},
        {"plain offset", {Make(50, 50), Make(10, 20)}, 60, 70, 0, 1},
        {"scaled grandparent", {Make(100, 0, 0, 2), Make(10, 0), Make(5, 5)}, 130, 10, 0, 2},
        {"turned grandparent", {Make(0, 0, kPi), Make(10, 0), Make(10, 0)}, -20, 0, kPi, 1},
        {"angles add, scales multiply", {Make(0, 0, 0.25f, 2), Make(0, 0, 0.5f, 3), Make(0, 0, 1, 0.5f)}, 0, 0,
         1.75f, 3},
        {"scale then turn", {Make(200, 100, -kPi / 2, 0.5f), Make(0, 40, 0.1f)}, 220, 100, 0.1f - kPi / 2, 0.5f},
    };
    for (const Case& c : cases) {
        std::vector<QS_TRANSFORM3> chain = c.chain;
        // The parents are linked in this copy, since the pointers must aim at the elements of the
        // vector that is asked. It must not grow afterwards, or they would dangle.
        for (size_t i = 1; i < chain.size(); ++i) {
            chain[i].parent = &chain[i - 1];
        }
        QS_TRANSFORM3 world;
        EXPECT_EQ(&chain.back().GetWorld(world), &world);
        EXPECT_NEAR(world.position.x, c.x, 1e-3f) << c.name;
        EXPECT_NEAR(world.position.y, c.y, 1e-3f) << c.name;
        EXPECT_NEAR(world.rotation.z, c.angle, 1e-5f) << c.name;
        EXPECT_NEAR(world.scale.x, c.scale, 1e-5f) << c.name;
        EXPECT_NEAR(world.scale.y, c.scale, 1e-5f) << c.name;
        // The result keeps the parent pointer of the transform that was asked, although the
        // parents are already folded into its numbers.
        EXPECT_EQ(world.parent, chain.back().parent) << c.name;
    }
}

TEST(Transform, CompositionNeverTouchesPositionZOrTheAnchor) {
    QS_TRANSFORM3 parent = Make(100, 100, 1, 2);
    parent.position.z = 50;
    parent.anchor = {7, 7, 7};
    parent.rotation.x = 0.1f;
    QS_TRANSFORM3 child = Make(1, 2);
    child.position.z = 5;
    child.anchor = {3, 4, 1};
    child.parent = &parent;
    QS_TRANSFORM3 world;
    child.GetWorld(world);
    // Composed like x, z would be 5 * 2 + 50 = 60, but the child's own 5 stays. Rotation x and
    // scale z do compose: 0 + 0.1 and 1 * 2.
    EXPECT_EQ(world.position.z, 5);
    EXPECT_EQ(world.anchor.x, 3);
    EXPECT_EQ(world.anchor.y, 4);
    EXPECT_EQ(world.anchor.z, 1);
    EXPECT_FLOAT_EQ(world.rotation.x, 0.1f);
    EXPECT_FLOAT_EQ(world.scale.z, 2);
}

// True leaves a part out; the switches stand for position, rotation and scale in that order. The
// first call applies just the scale, 10 * 2 = 20, and the second just the position, 10 + 100 =
// 110.
TEST(Transform, CombineSwitchesSkipTheirParts) {
    const QS_TRANSFORM3 parent = Make(100, 0, kPi / 2, 2);
    QS_TRANSFORM3 t = Make(10, 0);
    t.Combine(parent, true, true, false);
    EXPECT_FLOAT_EQ(t.position.x, 20);
    EXPECT_FLOAT_EQ(t.rotation.z, 0);
    // Combine writes its result into t, so the second call needs a fresh start.
    t = Make(10, 0);
    t.Combine(parent, false, true, true);
    EXPECT_FLOAT_EQ(t.position.x, 110);
    EXPECT_FLOAT_EQ(t.scale.x, 1);
}

TEST(Transform, AssignCopiesTheParentToo) {
    QS_TRANSFORM3 parent;
    QS_TRANSFORM3 source = Make(1, 2, 3, 4);
    source.parent = &parent;
    QS_TRANSFORM3 copy;
    copy.Assign(source);
    EXPECT_EQ(copy.parent, &parent);
    EXPECT_EQ(copy.position.y, 2);
}

// The pieces fill position, anchor, rotation and scale in that order, three each. A thirteenth
// number is ignored, while fewer than twelve leave the transform as it was.
TEST(Transform, TextFormReadsTwelveNumbers) {
    QS_TRANSFORM3 t;
    t.Parse("512 384 0 32 32 0 0 0 0 1 1 1");
    EXPECT_EQ(t.position.x, 512);
    EXPECT_EQ(t.position.y, 384);
    EXPECT_EQ(t.anchor.x, 32);
    EXPECT_EQ(t.scale.y, 1);

    QS_TRANSFORM3 order;
    order.ParseString("1 2 3 4 5 6 7 8 9 10 11 12 13");
    EXPECT_EQ(order.position.z, 3);
    EXPECT_EQ(order.anchor.x, 4);
    EXPECT_EQ(order.rotation.z, 9);
    EXPECT_EQ(order.scale.z, 12);

    QS_TRANSFORM3 unchanged = Make(5, 6);
    unchanged.Parse("1 2 3 4 5 6 7 8 9 10 11");
    EXPECT_EQ(unchanged.position.x, 5);
    unchanged.Parse("");
    EXPECT_EQ(unchanged.position.y, 6);

    // A piece is read up to where it stops being a number, so x gives 0 and 1.5abc gives 1.5. Such
    // a piece still counts towards the twelve.
    QS_TRANSFORM3 words;
    words.Parse("x 2 3 4 5 6 7 8 9 10 11 1.5abc");
    EXPECT_EQ(words.position.x, 0);
    EXPECT_EQ(words.scale.z, 1.5f);
    // Two spaces make an empty piece, which reads as 0 and shifts the rest.
    QS_TRANSFORM3 gap;
    gap.Parse("1  2 3 4 5 6 7 8 9 10 11 12");
    EXPECT_EQ(gap.position.y, 0);
    EXPECT_EQ(gap.position.z, 2);
}

// An auto attribute replaces the written position on its own axis: 0.5 of a layout 1024 wide gives
// 512, and 0.25 of one 768 high gives 192. An attribute that is present but empty counts as 0, so
// u ends at x 0 instead of its written 1. Without attributes, v keeps the numbers of its text.
TEST(Transform, AutoPositionsAreFractionsOfTheLayout) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(
        R"(<a><t auto_x="0.5">100 200 0 0 0 0 0 0 0 1 1 1</t><u auto_y="0.25" auto_x="">1 2 0 0 0 0 0 0 0 1 1 1</u>)"
        R"(<v>7 8 9 0 0 0 0 0 0 1 1 1</v></a>)"));
    QS_TRANSFORM3_AUTO t;
    t.LoadXml(document.child("a").child("t"));
    EXPECT_EQ(t.position.x, 512);
    EXPECT_EQ(t.position.y, 200);
    EXPECT_EQ(t.auto_x, 0.5f);
    QS_TRANSFORM3_AUTO u;
    u.LoadXml(document.child("a").child("u"));
    EXPECT_EQ(u.position.x, 0);
    EXPECT_EQ(u.position.y, 192);
    QS_TRANSFORM3_AUTO v;
    v.LoadXml(document.child("a").child("v"));
    EXPECT_EQ(v.position.z, 9);
    EXPECT_EQ(v.auto_x, 0);
    QS_TRANSFORM3_AUTO copy;
    copy.Assign(u);
    EXPECT_EQ(copy.auto_y, 0.25f);
}

TEST(Transform, MatrixMovesAnchorScalesTurnsAndPlaces) {
    QS_TRANSFORM3 t;
    t.anchor = {10, 0, 0};
    t.scale = {2, 2, 1};
    t.rotation = {0, 0, kPi / 2};
    t.position = {100, 50, 0};
    QS_MATRIX m;
    QOR::MatrixIdentity(m);
    QOR::MatrixFromTransform(m, t);
    float x = 10, y = 0, z = 0;
    QOR::TransformPoint(m, x, y, z);
    EXPECT_NEAR(x, 100, 1e-4f);
    EXPECT_NEAR(y, 50, 1e-4f);
    // TransformPoint overwrites the coordinates, so they are set again. One unit past the anchor
    // is scaled to 2, and the quarter turn lays it along y: 50 + 2 = 52.
    x = 11, y = 0, z = 0;
    QOR::TransformPoint(m, x, y, z);
    EXPECT_NEAR(x, 100, 1e-4f);
    EXPECT_NEAR(y, 52, 1e-4f);
    // The old matrix applies after the transform.
    QOR::MatrixIdentity(m);
    // Row 3 holds the translation. Applied before the transform, the 1000 would be doubled and
    // turned onto y, leaving x at 100 instead of 1100.
    m.m[3][0] = 1000;
    QOR::MatrixFromTransform(m, t);
    x = 10, y = 0, z = 0;
    QOR::TransformPoint(m, x, y, z);
    EXPECT_NEAR(x, 1100, 1e-3f);
}

TEST(Transform, MatrixRotateTurnsAPointAboutZFirstThenX) {
    QS_MATRIX m;
    QOR::MatrixIdentity(m);
    QOR::MatrixRotate(m, kPi / 2, 0, kPi / 2);
    // (0, 1, 0): about z to (-1, 0, 0), which the turn about x keeps.
    float x = 0, y = 1, z = 0;
    QOR::TransformPoint(m, x, y, z);
    EXPECT_NEAR(x, -1, 1e-6f);
    EXPECT_NEAR(y, 0, 1e-6f);
    EXPECT_NEAR(z, 0, 1e-6f);
    // (1, 0, 0): about z to (0, 1, 0), then about x to (0, 0, 1).
    x = 1, y = 0, z = 0;
    QOR::TransformPoint(m, x, y, z);
    EXPECT_NEAR(x, 0, 1e-6f);
    EXPECT_NEAR(y, 0, 1e-6f);
    EXPECT_NEAR(z, 1, 1e-6f);
    QS_MATRIX product;
    // The result goes into the middle argument, and the last one acts on the point first: 1 * 2 +
    // 1 = 3 and 1 * 2 + 3 = 5. The other order would give 4 and 8.
    QOR::MatrixMultiply(QOR::MatrixTranslation(1, 2, 3), product, QOR::MatrixScaling(2, 2, 2));
    x = 1, y = 1, z = 1;
    QOR::TransformPoint(product, x, y, z);
    EXPECT_FLOAT_EQ(x, 3);
    EXPECT_FLOAT_EQ(z, 5);
}

TEST(Transform, ScreenPointsIntoTheLocalFrame) {
    QS_TRANSFORM3 parent = Make(100, 100);
    QS_TRANSFORM3 t = Make(10, 10, kPi / 2, 5);
    t.anchor = {4, 6, 0};
    t.parent = &parent;
    float x = 110, y = 130;
    // The parent puts t at (110, 110), so the point lies (0, 20) from it. The anchor (4, 6) is
    // added after the turn back, giving (24, 6).
    QOR::ToLocalPoint(x, y, t);
    // Turned back by a quarter: (0, 20) from the position becomes (20, 0); scale is ignored.
    EXPECT_NEAR(x, 24, 1e-4f);
    EXPECT_NEAR(y, 6, 1e-4f);
    QS_TRANSFORM3 plain = Make(50, 50);
    x = 60, y = 40;
    QOR::ToLocalPoint(x, y, plain);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, -10);
}
}  // namespace
