/*
 * Pins the shared generator to exact values: each draw replaces the state by state * 1664525 +
 * 1013904223 modulo 2^32, and the helpers cut their results from that new state.
 */
#include <gtest/gtest.h>

#include "engine/graphics/QORRandom.h"

TEST(QORRandom, AdvancesAsTheLinearCongruenceFromZero) {
    QOR::SetRandomState(0);
    EXPECT_EQ(QOR::RandomNext(), 1013904223u);
    EXPECT_EQ(QOR::RandomNext(), 1013904223u * 1664525u + 1013904223u);
    EXPECT_EQ(QOR::GetRandomState(), 1013904223u * 1664525u + 1013904223u);
}

TEST(QORRandom, UniformAndRangeUseTheirBitsOfTheNewState) {
    QOR::SetRandomState(0);
    // 1013904223 >> 16 = 15470
    EXPECT_FLOAT_EQ(QOR::RandomUniform(), 15470.0f / 65535.0f);
    QOR::SetRandomState(0);
    // The range takes the low 31 bits modulo the bound, here 223.
    EXPECT_EQ(QOR::RandomRange(1000), 1013904223 % 1000);
    const uint32_t next = 1013904223u * 1664525u + 1013904223u;
    EXPECT_EQ(QOR::RandomRange(7), static_cast<int32_t>(next & 0x7FFFFFFF) % 7);
    // A bound of 0 must be answered before the modulo, as division by zero is undefined.
    EXPECT_EQ(QOR::RandomRange(0), 0);
    QOR::SetRandomState(0);
    // The remainder takes the sign of the dividend, so a negative bound still gives 3.
    EXPECT_EQ(QOR::RandomRange(-10), 1013904223 % -10);
}

TEST(QORRandom, UniformStaysWithinZeroAndOne) {
    QOR::SetRandomState(12345);
    for (int i = 0; i < 1000; ++i) {
        const float u = QOR::RandomUniform();
        ASSERT_GE(u, 0.0f);
        // The upper end is included: high bits of 65535 give exactly 1.
        ASSERT_LE(u, 1.0f);
    }
}
