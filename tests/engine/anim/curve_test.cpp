/*
 * Checks the keyframe interpolation of AnimationCurve and the colour blending of Gradient against
 * values worked out by hand. Each test builds its own curve or gradient, samples it at chosen
 * times and compares the results, so no state passes between tests. Exact comparison is used where
 * a key's value should come back untouched, and a tolerance where the cubic is computed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/gradient.h"

namespace engine {
namespace {

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurve, EvaluatesHandWorkedHermiteValues) {
    // Hermite on [t0, t1] with s = (t - t0) / dt:
    //   v = h00 v0 + h10 dt m0 + h01 v1 + h11 dt m1
    //   h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2
    const AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // A key reads as time, value, in tangent, out tangent. The segment therefore leaves the first
    // key with slope 2 and arrives flat at the second.
    const AnimationCurve sloped{{0, 0, 0, 2}, {2, 1, 0, 0}};
    const AnimationCurve threeKeys{{0, 0, 0, 0}, {1, 2, 0, 0}, {3, 0, -1, -1}};
    const CurveCase cases[] = {
        // s = 0.5: h01 = 0.5
        {"ease in-out, half way", flat, 0.5f, 0.5f},
        // s = 0.25: 3/16 - 2/64
        {"ease in-out, a quarter", flat, 0.25f, 0.15625f},
        // s = 0.5, dt = 2: h10 dt m0 = 0.125 * 2 * 2 = 0.5, h01 v1 = 0.5
        {"out tangent 2 over 2 s", sloped, 1.0f, 1.0f},
        // s = 0.25: h10 = 0.140625 -> 0.5625; h01 = 0.15625
        {"out tangent 2, a quarter", sloped, 0.5f, 0.71875f},
        // second segment [1, 3], s = 0.5: h00 v0 = 1, h11 dt m1 = -0.125 * 2 * -1 = 0.25
        {"second segment", threeKeys, 2.0f, 1.25f},
        {"on a key", threeKeys, 1.0f, 2.0f},
        {"line", AnimationCurve::Linear(0, 1, 4, 3), 1.0f, 1.5f},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
    }
}

TEST(AnimationCurve, HoldsItsEndValuesOutsideItsKeys) {
    // The steep tangents show that the ends are held and not extended: following slope 3 back from
    // time 1 to -10 would give 5 - 33 = -28, not 5.
    const AnimationCurve curve{{1, 5, 3, 3}, {2, -1, 7, 7}};
    EXPECT_EQ(curve.Evaluate(-10.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), -1.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), -1.0f);
}

TEST(AnimationCurve, EdgeShapes) {
    // A curve without keys evaluates to 0, and one with a single key has that key's value even
    // before its time.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_EQ(AnimationCurve({{0.5f, 4, 1, 1}}).Evaluate(0.0f), 4.0f);
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent turns the segment into a step that keeps the left value until the next
    // key's time. Feeding infinity into the cubic would give no finite value at 0.99.
    const AnimationCurve step{{0, 1, 0, inf}, {1, 2, 0, 0}};
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 2.0f);

    // Keys given out of order are sorted; AddKey keeps the order.
    AnimationCurve curve{{1, 1, 0, 0}, {0, 0, 0, 0}};
    EXPECT_EQ(curve.keys().front().time, 0.0f);
    // AddKey returns the index the key landed on: between times 0 and 1, the key at 0.5 becomes
    // index 1.
    EXPECT_EQ(curve.AddKey(0.5f, 3.0f), 1);
    EXPECT_EQ(curve.Evaluate(0.5f), 3.0f);
    curve.RemoveKey(1);
    // Only indices 0 and 1 are left by now, so removing index 7 must change nothing.
    curve.RemoveKey(7);
    EXPECT_EQ(curve.length(), 2);
}

TEST(AnimationCurve, KeysGivenOutOfOrderAreSortedKeepingTheOrderOfKeysOfOneTime) {
    // Two pairs of keys share a time, and their values tell them apart. A sort that is not stable
    // could put 40 before 20 or 50 before 30.
    const AnimationCurve curve{
        {2, 10, 0, 0}, {0, 20, 0, 0}, {1, 30, 0, 0}, {0, 40, 0, 0}, {1, 50, 0, 0}};
    std::vector<std::pair<float, float>> keys;
    for (const Keyframe& k : curve.keys()) keys.emplace_back(k.time, k.value);
    EXPECT_EQ(keys,
              (std::vector<std::pair<float, float>>{
                  {0.0f, 20.0f}, {0.0f, 40.0f}, {1.0f, 30.0f}, {1.0f, 50.0f}, {2.0f, 10.0f}}));
}

TEST(Gradient, BlendsColourAndAlphaKeysIndependently) {
    // The two lists have different key times, so each needs its own segment search. At 0.75 the
    // alpha lies midway between its keys at 0.5 and 1, giving 0.5, while the colour is still
    // blending over the whole range.
    const Gradient g({{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 1.0f}},
                     {{1.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}});
    const Color mid = g.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 1.0f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.75f).a, 0.5f);
    EXPECT_EQ(g.Evaluate(-1.0f), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(2.0f), Color(0, 0, 1, 0));
}

TEST(Gradient, FixedModeHoldsEachKeyUpToItsTime) {
    Gradient g({{Color(1, 0, 0), 0.3f}, {Color(0, 1, 0), 1.0f}}, {{1.0f, 0.0f}},
               GradientMode::kFixed);
    EXPECT_EQ(g.Evaluate(0.2f), Color(1, 0, 0, 1));
    // A key's own time still belongs to that key; the next colour takes over just after it, as
    // 0.31 shows.
    EXPECT_EQ(g.Evaluate(0.3f), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(0.31f), Color(0, 1, 0, 1));
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::White());
    EXPECT_EQ(Gradient::TwoColor(Color::Clear(), Color::White()).Evaluate(0.5f),
              Color(0.5f, 0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace engine
