// Whether two convex shapes meet: the quick answer is always the answer of Bullet's search, for
// every pair of the shapes colliders make, however they are turned, and most of all where they
// just touch.
#include <btBulletCollisionCommon.h>

#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/convex_meeting.h"

namespace {

using engine::physics_detail::ConvexShapesMeet;
using engine::physics_detail::ConvexShapesMeetBySearch;

using MakeShape = std::function<std::unique_ptr<btConvexShape>()>;

struct ShapePair {
    std::string name;
    MakeShape a;
    MakeShape b;
};

void PrintTo(const ShapePair& pair, std::ostream* os) {
    *os << pair.name;
}

MakeShape Box(btScalar x, btScalar y, btScalar z) {
    return [=] { return std::make_unique<btBoxShape>(btVector3(x, y, z)); };
}
MakeShape Sphere(btScalar radius) {
    return [=] { return std::make_unique<btSphereShape>(radius); };
}
// A character's: the radius and the straight part's length.
MakeShape CapsuleY(btScalar radius, btScalar straight) {
    return [=] { return std::make_unique<btCapsuleShape>(radius, straight); };
}
MakeShape CapsuleX(btScalar radius, btScalar straight) {
    return [=] { return std::make_unique<btCapsuleShapeX>(radius, straight); };
}
MakeShape CapsuleZ(btScalar radius, btScalar straight) {
    return [=] { return std::make_unique<btCapsuleShapeZ>(radius, straight); };
}

class ConvexMeetingTest : public testing::TestWithParam<ShapePair> {};

TEST_P(ConvexMeetingTest, GivesTheSearchsAnswerEverywhere) {
    const std::unique_ptr<btConvexShape> a = GetParam().a();
    const std::unique_ptr<btConvexShape> b = GetParam().b();
    btVector3 minA, maxA, minB, maxB;
    a->getAabb(btTransform::getIdentity(), minA, maxA);
    b->getAabb(btTransform::getIdentity(), minB, maxB);
    // Far enough for every pair to be apart at the end of the range.
    const btScalar span = (maxA - minA).length() + (maxB - minB).length();
    std::mt19937 random(7);
    std::uniform_real_distribution<btScalar> unit(-1.0f, 1.0f);
    auto turn = [&] {
        return btQuaternion(btVector3(unit(random), unit(random), unit(random) + 2.0f),
                            unit(random) * SIMD_PI);
    };
    int meetings = 0;
    const int kPoses = 20000;
    for (int i = 0; i < kPoses; ++i) {
        // Far from the origin, where floats are coarse, as on the big floor.
        const btVector3 at(60.0f + unit(random), 0.5f, -60.0f + unit(random));
        btVector3 towards(unit(random), unit(random), unit(random));
        if (towards.fuzzyZero()) towards.setValue(1, 0, 0);
        const btScalar distance = span * 0.5f * (1.0f + unit(random));
        const btTransform poseA(turn(), at);
        const btTransform poseB(turn(), at + towards.normalized() * distance);
        const bool meet = ConvexShapesMeetBySearch(*a, poseA, *b, poseB);
        meetings += meet;
        ASSERT_EQ(ConvexShapesMeet(*a, poseA, *b, poseB), meet) << "pose " << i;
    }
    // The poses cover both answers.
    EXPECT_GT(meetings, kPoses / 10);
    EXPECT_LT(meetings, kPoses - kPoses / 10);
}

// Where the shapes just touch: found by halving along a line, then just inside and outside.
TEST_P(ConvexMeetingTest, GivesTheSearchsAnswerWhereTheyJustTouch) {
    const std::unique_ptr<btConvexShape> a = GetParam().a();
    const std::unique_ptr<btConvexShape> b = GetParam().b();
    std::mt19937 random(11);
    std::uniform_real_distribution<btScalar> unit(-1.0f, 1.0f);
    for (int i = 0; i < 500; ++i) {
        const btTransform poseA(btQuaternion(unit(random), unit(random), unit(random), 1.0f),
                                btVector3(-40.0f, 1.0f, 30.0f));
        const btQuaternion turnB(unit(random), unit(random), unit(random), 1.0f);
        btVector3 towards(unit(random), unit(random), unit(random));
        if (towards.fuzzyZero()) towards.setValue(0, 0, 1);
        towards.normalize();
        auto poseB = [&](btScalar d) {
            return btTransform(turnB, poseA.getOrigin() + towards * d);
        };
        btScalar in = 0.0f;
        btScalar out = 10.0f;
        for (int step = 0; step < 40; ++step) {
            const btScalar mid = 0.5f * (in + out);
            (ConvexShapesMeetBySearch(*a, poseA, *b, poseB(mid)) ? in : out) = mid;
        }
        for (const btScalar offset : {-0.01f, -0.002f, -0.0005f, 0.0f, 0.0005f, 0.002f, 0.01f}) {
            const btTransform pose = poseB(in + offset);
            ASSERT_EQ(ConvexShapesMeet(*a, poseA, *b, pose),
                      ConvexShapesMeetBySearch(*a, poseA, *b, pose))
                << "line " << i << ", " << offset << " m off the touching point";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ConvexMeetingTest,
    testing::Values(ShapePair{"CapsuleAndBox", CapsuleY(0.4f, 1.0f), Box(1.0f, 1.0f, 1.0f)},
                    ShapePair{"CapsuleAndFlatBox", CapsuleY(0.4f, 1.0f), Box(2.0f, 0.05f, 0.7f)},
                    // A box first, and a capsule much longer than the box is wide.
                    ShapePair{"BoxAndLongCapsule", Box(0.3f, 0.05f, 1.2f), CapsuleZ(0.2f, 3.0f)},
                    ShapePair{"CapsulesAlongOtherAxes", CapsuleX(0.3f, 0.8f), CapsuleZ(0.5f, 0.2f)},
                    ShapePair{"CapsuleAndSphere", CapsuleY(0.4f, 1.0f), Sphere(0.6f)},
                    ShapePair{"BoxAndBox", Box(0.3f, 0.6f, 1.5f), Box(1.0f, 0.2f, 0.2f)},
                    ShapePair{"SphereAndBox", Sphere(0.25f), Box(0.5f, 1.0f, 0.5f)},
                    ShapePair{"SphereAndSphere", Sphere(0.5f), Sphere(1.5f)},
                    ShapePair{"TinySphereAndBox", Sphere(0.002f), Box(0.01f, 0.01f, 0.01f)}),
    [](const testing::TestParamInfo<ShapePair>& info) { return info.param.name; });

}  // namespace
