#include "game/gameplay/GG_EFFECT_BONUS.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "game/gameplay/gcMoveParticleArea.h"

namespace {
TEST(GG_EFFECT_BONUS, LoadsTheSharedFlightValuesTheMotionTheFormatAndTheParticlesOffScreen) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<bonus_effect speed="450" deflection="-80.7" endpos="900 60">
        <font fntName="none"><motion time="0.5" start="10 20" endoffset="0 -40"/><text value="+%d coins"/></font>
        <particles_follow texture="spark.png" area="3"/></bonus_effect>)"));
    G_ANIMATION money;
    money.fps = 20.0f;
    GG_EFFECT_BONUS bonus;
    bonus.Load(document.first_child(), &money, nullptr, nullptr);
    EXPECT_FLOAT_EQ(GG_EFFECT_BONUS::speed, 450.0f);
    EXPECT_EQ(GG_EFFECT_BONUS::deflection, -80);
    EXPECT_FLOAT_EQ(GG_EFFECT_BONUS::endPosition.x, 900.0f);
    EXPECT_FLOAT_EQ(GG_EFFECT_BONUS::endPosition.y, 60.0f);
    EXPECT_FLOAT_EQ(GG_EFFECT_BONUS::motionTime, 0.5f);
    EXPECT_FLOAT_EQ(GG_EFFECT_BONUS::endOffset.y, -40.0f);
    EXPECT_FLOAT_EQ(bonus.textTransform.position.x, 10.0f);
    EXPECT_FLOAT_EQ(bonus.textTransform.position.y, 20.0f);
    EXPECT_FLOAT_EQ(bonus.sprite.fps, 20.0f);
    // A circle of radius 3 around the screen's middle, moved to (-500, -500).
    EXPECT_FLOAT_EQ(bonus.particles.system.areaX0, -500.0f);
    EXPECT_FLOAT_EQ(bonus.particles.system.areaY0, -500.0f);
    EXPECT_FLOAT_EQ(bonus.particles.system.areaRadius, 3.0f);

    GG_EFFECT_BONUS copy(bonus);
    copy.ShowAmount(10);
    EXPECT_EQ(copy.textShown, 1);
    EXPECT_EQ(copy.text, u"+10 coins");
    EXPECT_EQ(bonus.textShown, 0);
}

TEST(GG_EFFECT_BONUS, AFormatFromTheDataNeverReadsAnArgumentOfAnotherKind) {
    GG_EFFECT_BONUS bonus;
    bonus.format = u"%s won %d";
    bonus.ShowAmount(7);
    // The text conversion takes the number without reading it as a text; nothing is left for %d.
    EXPECT_EQ(bonus.text, u"s won d");
}

TEST(gcMoveParticleArea, ACircleLandsOnThePointARectangleByTheEffectDataRule) {
    QC_PARTICLE_SYSTEM circle(nullptr);
    circle.areaX0 = 512.0f, circle.areaY0 = 384.0f, circle.areaRadius = 5.0f;
    gcMoveParticleArea(circle, 100.0f, 200.0f);
    EXPECT_FLOAT_EQ(circle.areaX0, 100.0f);
    EXPECT_FLOAT_EQ(circle.areaY0, 200.0f);
    EXPECT_FLOAT_EQ(circle.areaX1, 0.0f);
    QC_PARTICLE_SYSTEM box(nullptr);
    box.areaX0 = 10.0f, box.areaY0 = 20.0f, box.areaX1 = 30.0f, box.areaY1 = 60.0f;
    gcMoveParticleArea(box, 100.0f, 200.0f);
    // dx = 100 - 10 + 15, dy = 200 - 20 + 30.
    EXPECT_FLOAT_EQ(box.areaX0, 115.0f);
    EXPECT_FLOAT_EQ(box.areaY0, 230.0f);
    EXPECT_FLOAT_EQ(box.areaX1, 135.0f);
    EXPECT_FLOAT_EQ(box.areaY1, 270.0f);
}
}  // namespace
