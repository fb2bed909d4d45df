/*
 * Draws from the shared generator and checks that reseeding replays the same values, and that
 * integer ranges leave out their upper end while float ranges may touch it.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace {

using engine::Random;

TEST(RandomTest, TheSameSeedGivesTheSameRun) {
    Random::Seed(42);
    std::vector<float> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0.0f, 10.0f) + Random::Range(0, 7));
    Random::Seed(42);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(first[i], Random::Range(0.0f, 10.0f) + Random::Range(0, 7));
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random::Seed(7);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 5000; ++i) {
        const int n = Random::Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        // Moves -2..2 onto the indexes 0..4.
        ++seen[n + 2];
        const float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        const auto c = Random::ColorHSV();
        ASSERT_TRUE(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1);
    }
    for (int count : seen) EXPECT_GT(count, 800);  // each of five values about 1000 times
    // An empty range gives its lower bound, and so does a reversed one.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
}

}  // namespace
