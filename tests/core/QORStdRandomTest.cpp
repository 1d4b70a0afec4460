/*
 * Checks that shuffles and bounded draws follow the seed given to std::srand, lose no element and
 * stay within their bound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "engine/core/QORStdRandom.h"

namespace {
// Seeding directly before the shuffle makes the order depend on the seed and count alone, not on
// earlier draws.
std::vector<int> Shuffled(unsigned seed, int count) {
    std::vector<int> items(static_cast<size_t>(count));
    std::iota(items.begin(), items.end(), 0);
    std::srand(seed);
    QOR::StdRandShuffle(items);
    return items;
}
}  // namespace

TEST(StdRandom, TheShuffleIsAPermutationThatTheSeedRepeats) {
    const std::vector<int> first = Shuffled(7, 25);
    EXPECT_EQ(first, Shuffled(7, 25));
    EXPECT_NE(first, Shuffled(8, 25));
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(25);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    EXPECT_NE(first, identity);
}

TEST(StdRandom, DrawsBelowABoundAreUniformAndInRange) {
    std::srand(1);
    std::array<int, 6> counts{};
    // at() throws on an index of 6 or more, so a draw out of range fails the test instead of
    // writing past the array.
    for (int i = 0; i < 60000; ++i) ++counts.at(QOR::StdRandBelow(6));
    // The count for a fair draw is 60000 / 6 = 10000 with a standard deviation of about 91, so 400
    // leaves more than four of them.
    for (int count : counts) EXPECT_NEAR(count, 10000, 400);
    // Nothing lies below 0, so this bound has to return 0 as a special case.
    EXPECT_EQ(QOR::StdRandBelow(0), 0u);
    EXPECT_EQ(QOR::StdRandBelow(1), 0u);
    for (int i = 0; i < 1000; ++i) EXPECT_LT(QOR::StdRandBelow(0xFFFFFFFFu), 0xFFFFFFFFu);
}
