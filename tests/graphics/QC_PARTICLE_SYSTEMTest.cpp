/*
 * Steps particle systems with fixed frame times and checks where particles appear, how they move
 * and fade, and when they are freed. StartEmission() spawns the first particle at once when the
 * frequency allows any, and later ones come from Update(), which reads the global frame time that
 * Step() sets. Random placement and direction come from one shared generator, reset to 0 before
 * each test, so expected positions can be computed by hand from its first draws. The tests with
 * XML descriptions check which values are taken over and which leave the defaults in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/G_PARTICLES.h"
#include "engine/graphics/QC_PARTICLE_SYSTEM_EX.h"
#include "engine/graphics/QORRandom.h"

namespace {
class Particles : public ::testing::Test {
protected:
    // From state 0 the first draw is 1013904223, the number that the position tests below build
    // on. Any extra draw before a spawn would shift their results.
    void SetUp() override { QOR::SetRandomState(0); }
    void TearDown() override { QOR::gHooks.frameTime = 0.0f; }
    // Makes n updates of dt each, not one of n * dt. The difference matters, since an update
    // spawns at most one particle.
    static void Step(QC_PARTICLE_SYSTEM& system, float dt, int n = 1) {
        QOR::gHooks.frameTime = dt;
        for (int i = 0; i < n; ++i) system.Update();
    }
};
}  // namespace

TEST_F(Particles, DefaultsAreThoseOfTheEngine) {
    QC_PARTICLE_SYSTEM system(nullptr);
    EXPECT_EQ(system.maxCount, 8096);
    EXPECT_EQ(system.state, 0x3416u);
    EXPECT_EQ(system.gravityY, 140.0f);
    EXPECT_EQ(system.velocityY, 150.0f);
    EXPECT_EQ(system.particleTemplate.lifetime, 2.0f);
    EXPECT_EQ(system.spawnInterval, 1.0f);
}

TEST_F(Particles, OneParticleFallsFadesAndIsFreedAfterItsLastDraw) {
    QC_PARTICLE_SYSTEM system(nullptr);
    // One particle per 1000 seconds: the one spawned at the start stays alone during the two
    // seconds of this test.
    system.SetFrequency(0.001f);  // one particle only
    system.StartEmission(0.0f);
    ASSERT_EQ(system.liveCount, 1);
    QS_PARTICLE* p = system.LiveHead();
    // The circle of radius 0 at the origin: two draws for the position, one for the spread.
    EXPECT_EQ(QOR::GetRandomState(), [] {
        uint32_t s = 0;
        for (int i = 0; i < 3; ++i) s = s * 1664525u + 1013904223u;
        return s;
    }());
    EXPECT_EQ(p->point.x, 0.0f);
    EXPECT_EQ(p->point.colour, 0xFFFFFFFFu);
    EXPECT_EQ(p->velocityY, 150.0f);

    Step(system, 0.5f);
    EXPECT_FLOAT_EQ(p->velocityY, 150.0f + 140.0f * 0.5f);
    // The velocity is updated before the position, so the step uses the new speed: (150 + 70) *
    // 0.5 = 110. With the old speed it would be 75.
    EXPECT_FLOAT_EQ(p->point.y, (150.0f + 70.0f) * 0.5f);
    // Life starts at 1 and falls by dt / lifetime: 1 - 0.5 / 2 = 0.75. The middle colour belongs
    // to 0.5 and the end colour to 0.
    EXPECT_FLOAT_EQ(p->life, 0.75f);
    // Half way from white to the middle colour (0, 1, 0, 1).
    EXPECT_EQ(p->point.colour, 0xFF80FF80u);

    Step(system, 0.5f);
    EXPECT_FLOAT_EQ(p->life, 0.5f);
    EXPECT_EQ(p->point.colour, 0xFF00FF00u);
    Step(system, 1.0f);
    // A life of exactly 0 is not yet below 0, so the particle still shows the end colour and isn't
    // dying yet. Freeing it takes one update to get below 0 and another to remove it.
    EXPECT_FLOAT_EQ(p->life, -0.0f);
    EXPECT_EQ(p->point.colour, 0x88FFF700u);
    Step(system, 0.01f);  // life below 0: seen once more
    EXPECT_EQ(system.liveCount, 1);
    Step(system, 0.01f);
    EXPECT_EQ(system.liveCount, 0);
}

TEST_F(Particles, EmissionFollowsTheFrequencyAtMostOnePerUpdate) {
    struct Case {
        float frequency;
        int updates;
        int expected;
    };
    // One second in 60 updates: 10 per second gives 10 plus the one at the start. 100 per second
    // is held back to one per update, so 60 + 1. Frequency 0 emits nothing, not even at the start.
    for (const Case& c : {Case{10.0f, 60, 1 + 10}, Case{100.0f, 60, 61}, Case{0.0f, 60, 0}}) {
        QC_PARTICLE_SYSTEM system(nullptr);
        // Long enough that no particle dies during the run, so the live count equals the number
        // spawned.
        system.particleTemplate.lifetime = 100.0f;
        system.SetFrequency(c.frequency);
        system.StartEmission(0.0f);
        Step(system, 1.0f / 60.0f, c.updates);
        EXPECT_EQ(system.liveCount, c.expected) << "frequency " << c.frequency;
    }
}

TEST_F(Particles, TheMaximumCountHoldsAndEmissionResumesWhenParticlesDie) {
    QC_PARTICLE_SYSTEM system(nullptr);
    system.maxCount = 5;
    system.SetFrequency(1000.0f);
    system.particleTemplate.lifetime = 0.1f;
    system.StartEmission(0.0f);
    Step(system, 0.01f, 20);
    EXPECT_EQ(system.liveCount, 5);
    // Each step now takes half a lifetime, so even a particle with full life goes 0.5, 0, -0.5 and
    // is freed by the fourth update. Those four updates can add four new ones at most.
    Step(system, 0.05f, 4);  // the first five have died and been freed
    EXPECT_LE(system.liveCount, 4);
    EXPECT_GT(system.liveCount, 0);
}

TEST_F(Particles, RectangleAreaAndSpreadDrawFromTheSharedGenerator) {
    QC_PARTICLE_SYSTEM system(nullptr);
    system.areaX0 = 10.0f;
    system.areaX1 = 20.0f;
    system.areaY0 = 5.0f;
    system.areaY1 = 5.0f;
    system.spreadAngle = 3.14159265f;
    system.StartEmission(0.0f);
    const QS_PARTICLE* p = system.LiveHead();
    uint32_t s = 1013904223u;  // the first draw
    // The low 31 bits of the draw, modulo the width of 10, are added to the left edge: 10 +
    // 1013904223 % 10 = 13.
    EXPECT_EQ(p->point.x, 10.0f + static_cast<float>(static_cast<int32_t>(s & 0x7FFFFFFF) % 10));
    EXPECT_EQ(p->point.y, 5.0f);
    // The height is 0, so y takes no draw and the second draw already goes to the direction.
    s = s * 1664525u + 1013904223u;
    // The high 16 bits give a fraction from 0 to 1, which spreads the turn evenly from +half to
    // -half of the angle. The start velocity (0, 150) is then rotated by it.
    const float turn = 3.14159265f / 2.0f - static_cast<float>(s >> 16) / 65535.0f * 3.14159265f;
    EXPECT_FLOAT_EQ(p->velocityX, -150.0f * std::sin(turn));
    EXPECT_FLOAT_EQ(p->velocityY, 150.0f * std::cos(turn));
}

TEST_F(Particles, AreasBeyondTheIntRangeStillPlaceParticlesInside) {
    // A 4e9-pixel wide area around the centre (512, 384): its span does not fit in 32 bits.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<p texture='t' area='4e9 10'/><q texture='t' area='1e30 1e30'/>"));
    QC_PARTICLE_SYSTEM_EX wide(nullptr);
    wide.LoadFromXml(doc.child("p"));
    wide.StartEmission(0.0f);
    const int64_t x0 = static_cast<int64_t>(wide.areaX0);
    const int64_t span = static_cast<int64_t>(wide.areaX1) - x0;
    // 4000000000 is above 2147483647, so a signed 32-bit span would overflow. The draw is smaller
    // than the span, so the modulo leaves it whole: x = -1999999488 + 1013904223, rounded to a
    // float.
    ASSERT_EQ(span, 4000000000);
    const int64_t r = 1013904223;  // the first draw of the generator
    EXPECT_EQ(wide.LiveHead()->point.x, static_cast<float>(x0 + r % span));

    QC_PARTICLE_SYSTEM_EX huge(nullptr);
    // A span of 1e30 doesn't even fit in 64 bits, so no exact position is expected, only one
    // within the edges.
    huge.LoadFromXml(doc.child("q"));
    huge.StartEmission(0.0f);
    const QS_PARTICLE* p = huge.LiveHead();
    ASSERT_NE(p, nullptr);
    EXPECT_GE(p->point.x, huge.areaX0);
    EXPECT_LE(p->point.x, huge.areaX1);
    EXPECT_GE(p->point.y, huge.areaY0);
    EXPECT_LE(p->point.y, huge.areaY1);
}

TEST_F(Particles, TimedEmissionStopsAndCopiesStartEmpty) {
    QC_PARTICLE_SYSTEM system(nullptr);
    system.SetFrequency(100.0f);
    system.StartEmission(0.1f);
    // Two steps of 0.05 use up the 0.1 seconds; the other two check that the time left stops at 0
    // instead of going negative.
    Step(system, 0.05f, 4);
    EXPECT_EQ(system.emitting, 0);
    EXPECT_EQ(system.emissionTimeLeft, 0.0f);
    const int32_t live = system.liveCount;
    EXPECT_GT(live, 0);
    QC_PARTICLE_SYSTEM copy(system);
    EXPECT_EQ(copy.liveCount, 0);
    EXPECT_EQ(copy.LiveHead(), nullptr);
    EXPECT_EQ(copy.spawnInterval, system.spawnInterval);
    // The particles have 2 seconds to live, so an unchanged count shows that emission really ended
    // and nothing has died yet.
    Step(system, 0.05f);
    EXPECT_EQ(system.liveCount, live);
}

TEST_F(Particles, ExSystemGrowsItsParticlesAndReadsItsDescription) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<particles_finish texture='data/share/main spark.png' multiply='0' maxCount='64' spreadAngle='0.5' "
        "frequency='20' gravity='0 -10' area='100 50'><lifetime>1</lifetime><velocity>0 -100</velocity>"
        "<tangent>0</tangent><radial>0</radial><startSize>4</startSize><endSize>8</endSize>"
        "<startColor>FFFF0000</startColor><averColor>8000FF00</averColor><endColor>zz</endColor>"
        "</particles_finish>"));
    G_PARTICLES particles;
    particles.LoadFromXml(doc.first_child());
    QC_PARTICLE_SYSTEM_EX& system = particles.system;
    EXPECT_EQ(particles.textureName, "data/share/main spark.png");
    // The bit is set in the default state 0x3416, so multiply='0' must have cleared it.
    EXPECT_EQ(system.state & 0x4u, 0u);
    EXPECT_EQ(system.maxCount, 64);
    EXPECT_FLOAT_EQ(system.spawnInterval, 0.05f);
    EXPECT_EQ(system.gravityY, -10.0f);
    // The area is centred on (512, 384), so half of each size goes to either side: 462 to 562
    // across and 359 to 409 down.
    EXPECT_EQ(system.areaX0, 512.0f - 50.0f);
    EXPECT_EQ(system.areaY1, 384.0f + 25.0f);
    EXPECT_EQ(system.particleTemplate.lifetime, 1.0f);
    EXPECT_EQ(system.velocityY, -100.0f);
    EXPECT_EQ(system.startColor.r, 1.0f);
    // Colours are read as hex in the order alpha, red, green, blue, so the leading 80 is an alpha
    // of 128.
    EXPECT_FLOAT_EQ(system.middleColor.a, 128.0f / 255.0f);
    // "zz" is not a hex number and yields alpha 0.
    EXPECT_EQ(system.endColor.a, 0.0f);

    system.gravityY = 0.0f;
    system.StartEmission(0.0f);
    QS_PARTICLE* p = system.LiveHead();
    EXPECT_EQ(p->point.size, 4.0f);
    Step(system, 0.5f);
    // The lifetime is 1, so after 0.5 seconds the size is half way from 4 to 8.
    EXPECT_FLOAT_EQ(p->point.size, 6.0f);
}

TEST_F(Particles, RadialAndTangentialAccelerationFollowTheVelocity) {
    QC_PARTICLE_SYSTEM_EX system(nullptr);
    system.gravityY = 0.0f;
    system.velocityX = 100.0f;
    system.velocityY = 0.0f;
    system.radial = 10.0f;
    system.tangential = 20.0f;
    system.StartEmission(0.0f);
    QS_PARTICLE* p = system.LiveHead();
    Step(system, 0.1f);
    // Both accelerations are taken along the velocity, here (1, 0), not from the emitter's centre.
    // Radial adds 10 * 0.1 = 1 to x, and tangential adds 20 * 0.1 = 2 at a right angle.
    EXPECT_FLOAT_EQ(p->velocityX, 101.0f);
    EXPECT_FLOAT_EQ(p->velocityY, 2.0f);
}

TEST_F(Particles, DescriptionsWithoutTextureOrWithAbsurdValuesChangeNothingUnsafe) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<p maxCount='5'/><q texture='t' maxCount='-4' frequency='0' area=''>"
                                "<lifetime>0</lifetime></q>"));
    QC_PARTICLE_SYSTEM_EX system(nullptr);
    system.LoadFromXml(doc.child("p"));
    // Without a texture the whole description is ignored, its valid maxCount of 5 included.
    EXPECT_EQ(system.maxCount, 8096);
    system.LoadFromXml(doc.child("q"));
    EXPECT_EQ(system.maxCount, 8096);
    // Unusable values are skipped one by one: the negative count and the zero lifetime leave the
    // defaults standing. Frequency 0 is taken over, though, so nothing is emitted below.
    EXPECT_EQ(system.particleTemplate.lifetime, 2.0f);
    EXPECT_EQ(system.areaX0, 0.0f);
    system.StartEmission(0.0f);
    Step(system, 0.1f, 10);
    EXPECT_EQ(system.liveCount, 0);
}
