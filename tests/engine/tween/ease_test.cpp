/*
 * Checks every easing curve in one table against its fixed ends, its value halfway and the range
 * it may cover. The table drives both loops, so a new ease gets its checks by adding a row, and
 * one that overshoots must also be named in the range test. Each loop traces the row's name, so a
 * failure tells which curve it was.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    // An In and Out pair adds up to 1 here, such as 0.234375 and 0.765625 for Bounce, and the
    // InOut rows have 0.5.
    float half;  // the value at t = 0.5, worked out from the formula by hand
};

// sin(pi/4) = 0.70711, 1 - cos(pi/4) = 0.29289, sqrt(0.75) = 0.86603, back s = 1.70158.
const EaseCase kCases[] = {
    {Ease::kLinear, "Linear", 0.5f},
    {Ease::kInSine, "InSine", 0.29289f},
    {Ease::kOutSine, "OutSine", 0.70711f},
    {Ease::kInOutSine, "InOutSine", 0.5f},
    {Ease::kInQuad, "InQuad", 0.25f},
    {Ease::kOutQuad, "OutQuad", 0.75f},
    {Ease::kInOutQuad, "InOutQuad", 0.5f},
    {Ease::kInCubic, "InCubic", 0.125f},
    {Ease::kOutCubic, "OutCubic", 0.875f},
    {Ease::kInOutCubic, "InOutCubic", 0.5f},
    {Ease::kInQuart, "InQuart", 0.0625f},
    {Ease::kOutQuart, "OutQuart", 0.9375f},
    {Ease::kInOutQuart, "InOutQuart", 0.5f},
    {Ease::kInQuint, "InQuint", 0.03125f},
    {Ease::kOutQuint, "OutQuint", 0.96875f},
    {Ease::kInOutQuint, "InOutQuint", 0.5f},
    {Ease::kInExpo, "InExpo", 0.03125f},    // 2^-5
    {Ease::kOutExpo, "OutExpo", 0.96875f},  // 1 - 2^-5
    {Ease::kInOutExpo, "InOutExpo", 0.5f},
    {Ease::kInCirc, "InCirc", 0.13397f},
    {Ease::kOutCirc, "OutCirc", 0.86603f},
    {Ease::kInOutCirc, "InOutCirc", 0.5f},
    {Ease::kInBack, "InBack", -0.08770f},  // 0.25 * (2.70158 * 0.5 - 1.70158)
    {Ease::kOutBack, "OutBack", 1.08770f},
    {Ease::kInOutBack, "InOutBack", 0.5f},
    {Ease::kInElastic, "InElastic", -0.015625f},  // -2^-5 * sin(pi/6)
    {Ease::kOutElastic, "OutElastic", 1.015625f},
    {Ease::kInOutElastic, "InOutElastic", 0.5f},
    {Ease::kInBounce, "InBounce", 0.234375f},
    {Ease::kOutBounce, "OutBounce", 0.765625f},  // 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75
    {Ease::kInOutBounce, "InOutBounce", 0.5f},
};

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndPassesItsKnownMidpoint) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly, because a tween has to land on its target with no
        // rounding left over; only the midpoint gets a tolerance.
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-4f);
        // Outside [0, 1] the ends hold.
        EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 2.0f), 1.0f);
    }
}

TEST(Ease, OnlyBackAndElasticLeaveTheUnitRange) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const bool overshoots = c.ease == Ease::kInBack || c.ease == Ease::kOutBack ||
                                c.ease == Ease::kInOutBack || c.ease == Ease::kInElastic ||
                                c.ease == Ease::kOutElastic || c.ease == Ease::kInOutElastic;
        // Starting from 0 and 1 means that these move only when a sample leaves the unit range.
        float low = 0.0f, high = 1.0f;
        for (int i = 1; i < 100; ++i) {
            const float v = EaseValue(c.ease, static_cast<float>(i) / 100.0f);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // Compared for equality, so it fails both when a plain curve overshoots and when Back or
        // Elastic stays inside. The small margin ignores rounding.
        EXPECT_EQ(overshoots, low < -1e-6f || high > 1.0f + 1e-6f);
    }
}

// Pins the constant, so changing the default has to be done here as well.
TEST(Ease, DefaultIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::kOutQuad);
}

}  // namespace
}  // namespace engine
