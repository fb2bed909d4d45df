// Transform: poses through the hierarchy.
#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "tests/support/headless_fixture.h"

namespace {

using namespace engine;

void ExpectNear(const Vec3& a, const Vec3& b) {
    // An absolute tolerance per component, as turns by sines and cosines leave small float errors.
    // Tests that need exact results use ExpectSameBits.
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Same bits, not just close: cached poses feed the game's deterministic runs.
void ExpectSameBits(const Vec3& a, const Vec3& b, const std::string& where) {
    for (int i = 0; i < 3; ++i) {
        // Comparing the bits tells -0.0 from 0.0, which == treats as equal, and lets two NaNs of
        // the same pattern match, which == never does.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a[i]), std::bit_cast<std::uint32_t>(b[i]))
            << where << ", component " << i << ": " << a[i] << " vs " << b[i];
    }
}

// The world position as the full product of the chain's local matrices gives it.
Vec3 PositionFromMatrices(const Transform& t) {
    Mat4 world{1.0f};
    std::vector<const Transform*> chain;
    // Collected from the transform up to its root, then walked in reverse, since the product has
    // to start at the root.
    for (const Transform* at = &t; at; at = at->parent()) chain.push_back(at);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& link = **it;
        // Read from right to left: a point is scaled, then turned, then moved.
        const Mat4 local = glm::translate(Mat4{1.0f}, link.localPosition()) *
                           glm::mat4_cast(link.localRotation()) *
                           glm::scale(Mat4{1.0f}, link.localScale());
        // The root's matrix is taken as it is. A product with the identity adds zeros, and -0.0 +
        // 0.0 is 0.0, so it could change the bits of an entry.
        world = it == chain.rbegin() ? local : world * local;
    }
    // glm stores matrices by column, and the fourth column holds the translation.
    return Vec3(world[3]);
}

class TransformTest : public testing_support::HeadlessFixture {};

TEST_F(TransformTest, ChildPoseFollowsItsParent) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 2});
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});  // yaw right: +z turns to +x
    parent->transform().SetLocalScale({2, 2, 2});
    // The local {0, 0, 2} is doubled to {0, 0, 4}, turned to {4, 0, 0} and moved by 10 along x,
    // which gives {14, 0, 0}.
    ExpectNear(child->transform().position(), {14, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
    // The same steps undone: 14 - 10 = 4 along x, turned back to 4 along z, halved to 2.
    ExpectNear(parent->transform().InverseTransformPoint({14, 0, 0}), {0, 0, 2});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    auto* parent = GameObject::Create("parent");
    parent->transform().SetPosition({5, 1, 0});
    parent->transform().SetEulerAngles({0, 45, 0});
    auto* a = GameObject::Create("a");
    a->transform().SetPosition({1, 2, 3});
    auto* b = GameObject::Create("b");
    b->transform().SetPosition({1, 2, 3});
    const std::uint64_t before = a->transform().version();

    // With true the world pose stays and the local one is worked out anew; with false, as for b
    // below, the local numbers stay and the object moves in the world.
    a->transform().SetParent(&parent->transform(), true);
    ExpectNear(a->transform().position(), {1, 2, 3});
    // The version grows although the world position is the same, because the parent and the local
    // pose have changed.
    EXPECT_GT(a->transform().version(), before);
    b->transform().SetParent(&parent->transform(), false);
    ExpectNear(b->transform().localPosition(), {1, 2, 3});

    const std::uint64_t childVersion = a->transform().version();
    parent->transform().SetLocalPosition({0, 0, 0});
    EXPECT_GT(a->transform().version(), childVersion) << "moving a parent changes the child";
}

// Moves of any link of a chain, in any order of reads, reach every cached pose below it.
TEST_F(TransformTest, AGrandchildFollowsEveryMoveAboveItWhateverWasReadBetween) {
    auto* root = GameObject::Create("root");
    auto* middle = GameObject::Create("middle", &root->transform());
    auto* leaf = GameObject::Create("leaf", &middle->transform());
    leaf->transform().SetLocalPosition({0, 0, 1});
    Transform& r = root->transform();
    Transform& m = middle->transform();
    Transform& l = leaf->transform();
    std::uint64_t seen = l.version();
    // Tells whether the leaf's version grew since the last call and remembers the new one, so a
    // check covers just the moves made since the check before it.
    const auto changed = [&] {
        const bool grew = l.version() > seen;
        seen = l.version();
        return grew;
    };

    r.SetPosition({1, 0, 0});  // unread, then moved again: the second move still shows
    r.SetPosition({2, 0, 0});
    EXPECT_TRUE(changed());
    ExpectNear(l.position(), {2, 0, 1});
    m.SetLocalPosition({0, 3, 0});  // the middle read alone, the leaf left stale
    ExpectNear(m.position(), {2, 3, 0});
    // The leaf's {0, 0, 1} turns to {1, 0, 0}. Added to the root's {2, 0, 0} and the middle's {0,
    // 3, 0}, that makes {3, 3, 0}.
    r.SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(changed());
    ExpectNear(l.position(), {3, 3, 0});
    ExpectNear(l.forward(), {1, 0, 0});
    EXPECT_FALSE(changed()) << "reading changes nothing";
    r.SetEulerAngles({0, 0, 0});  // the leaf's rotation read under a turned root, then turned back
    ExpectNear(l.forward(), {0, 0, 1});
    EXPECT_TRUE(changed());
    auto* other = GameObject::Create("other");
    other->transform().SetPosition({0, -5, 0});
    // The middle keeps its local {0, 3, 0} and leaves the old root's x of 2 behind: -5 + 3 = -2 in
    // y, with the leaf's own 1 in z.
    m.SetParent(&other->transform(), false);
    EXPECT_TRUE(changed());
    ExpectNear(l.position(), {0, -2, 1});
    other->transform().SetPosition({0, 0, 0});
    EXPECT_TRUE(changed());
    ExpectNear(l.position(), {0, 3, 1});
}

// Whatever was read or changed before, a transform's version is the newest change along its
// chain, as a walk up the ancestors finds it: the version is kept, and kept caches must not
// hide a change above.
TEST_F(TransformTest, VersionsAreTheNewestChangeAlongTheChainWhateverWasReadBefore) {
    std::vector<Transform*> nodes;
    for (int i = 0; i < 12; ++i) {
        // Nodes 0 and 1 start as roots and node i hangs under node i / 3, which already exists: 2
        // under 0, 6 to 8 under 2, 9 to 11 under 3. The chains are three deep before the random
        // moves reshape them.
        Transform* parent = i < 2 ? nullptr : nodes[static_cast<std::size_t>(i / 3)];
        nodes.push_back(&GameObject::Create("n" + std::to_string(i), parent)->transform());
    }
    // The reference answer: it reads the own version of each link up to the root and takes the
    // largest, so no version kept for a whole chain can mislead it.
    const auto walked = [](const Transform& t) {
        std::uint64_t newest = 0;
        for (const Transform* at = &t; at; at = at->parent()) {
            newest = std::max(newest, at->ownVersion());
        }
        return newest;
    };
    // A fixed seed makes a run repeatable, so the step number in a failure message leads back to
    // the same state.
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
    // Both 4 and 5 fall to the default case, so about a third of the steps only read and fill
    // caches.
    std::uniform_int_distribution<int> what(0, 5);
    for (int step = 0; step < 2000; ++step) {
        Transform& t = *nodes[pick(random)];
        switch (what(random)) {
            case 0:
                t.SetLocalPosition({static_cast<float>(step), 0, 0});
                break;
            case 1:
                t.SetRotation(QuatFromEulerDegrees({0, static_cast<float>(step), 0}));
                break;
            case 2:
                // The factor runs through 1, 2 and 3 and is never zero, so poses stay invertible
                // when a later SetParent has to keep the world pose.
                t.SetLocalScale({1, static_cast<float>(1 + step % 3), 1});
                break;
            case 3: {  // a new parent, never one below
                Transform& parent = *nodes[pick(random)];
                // The guard avoids asking for a cycle, which SetParent refuses. Steps divisible by
                // 7 make t a root, and odd steps keep the world pose: step 14 detaches t with its
                // local pose, step 21 with its world pose.
                if (!parent.IsChildOf(t)) t.SetParent(step % 7 ? &parent : nullptr, step % 2);
                break;
            }
            default:  // reads keep caches, which a later change above must not be hidden by
                (void)t.version();
                (void)t.position();
                break;
        }
        // A few read at a time, so some caches stay stale across several changes.
        for (int k = 0; k < 2; ++k) {
            const Transform& n = *nodes[pick(random)];
            // Stops at the first mismatch, since later steps would only repeat the same error.
            ASSERT_EQ(n.version(), walked(n)) << "step " << step << ", " << n.gameObject().name();
        }
    }
}

// The world position is worked out without the local matrix and kept across the object's own
// turns and scalings; whichever way it was reached, it has the bits of the full product.
TEST_F(TransformTest, CachedWorldPositionsHaveTheBitsOfTheFullMatrixProduct) {
    struct Pose {
        Vec3 position, euler, scale;
    };
    struct Case {
        const char* name;
        // The child's second pose has the position of its first and differs in turn and scale, so
        // a cached world position stays right across the change.
        Pose root, parent, child, childTurnedAndScaled;
    };
    const float negZero = -0.0f;
    // Chosen for where float results part ways: signs of zero that an addition can lose, scales of
    // zero and below, and large coordinates. Near 1e6 neighbouring floats are 0.0625 apart, so the
    // same sum done in another order can end in other bits.
    std::vector<Case> cases = {
        {"identity parents, negative zeros",
         {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
         {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
         {{negZero, negZero, negZero}, {0, 0, 0}, {1, 1, 1}},
         {{negZero, negZero, negZero}, {10, 20, 30}, {3, 3, 3}}},
        {"turned and scaled parents",
         {{5, -3, 2}, {10, 80, -30}, {2, 0.5f, 1}},
         {{-1.3f, 0.6f, 0}, {0, -45, 170}, {0.1f, 3, 7}},
         {{0.7f, -12.25f, 1e-7f}, {33, 12, 5}, {1, 1, 1}},
         {{0.7f, -12.25f, 1e-7f}, {-90, 0, 45}, {0, 2, -1}}},
        {"far from the origin",
         {{-3000, 250000, 1e6f}, {0, 90, 0}, {1, 1, 1}},
         {{4, -7, 0}, {0, 0, 0}, {1, 1, 1}},
         {{1e-20f, 3.14159f, -2.5f}, {1, 2, 3}, {1, 1, 1}},
         {{1e-20f, 3.14159f, -2.5f}, {4, 5, 6}, {1e-3f, 1e3f, 1}}},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    std::uniform_real_distribution<float> angle(-360.0f, 360.0f);
    std::uniform_real_distribution<float> size(0.05f, 4.0f);
    // Values in braces are evaluated from left to right, so the random draws go to the same fields
    // in each run.
    const auto any = [&] {
        return Pose{{coordinate(random), coordinate(random), coordinate(random)},
                    {angle(random), angle(random), angle(random)},
                    {size(random), size(random), size(random)}};
    };
    for (int i = 0; i < 200; ++i) {
        const Pose childPose = any();
        Pose turned = any();
        // Keeps the rule of the hand-written cases: turned and scaled, but not moved.
        turned.position = childPose.position;
        cases.push_back({"random", any(), any(), childPose, turned});
    }

    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        const std::string where = std::string(c.name) + " #" + std::to_string(k);
        auto* root = GameObject::Create("root");
        auto* parent = GameObject::Create("parent", &root->transform());
        auto* child = GameObject::Create("child", &parent->transform());
        const auto place = [](Transform& t, const Pose& p) {
            t.SetLocalPosition(p.position);
            t.SetLocalEulerAngles(p.euler);
            t.SetLocalScale(p.scale);
        };
        place(root->transform(), c.root);
        place(parent->transform(), c.parent);
        place(child->transform(), c.child);
        Transform& t = child->transform();

        // The position is asked for before any matrix, so it has to come from the way that does
        // without the local matrix.
        ExpectSameBits(t.position(), PositionFromMatrices(t), where + ", read first");
        // Now the matrix is built, and its translation must agree with the position that was read
        // without it.
        ExpectSameBits(Vec3(t.localToWorldMatrix()[3]), PositionFromMatrices(t),
                       where + ", matrix after");
        // Sets the local position to the value it already has, then a new turn and scale. None of
        // this moves the child's origin.
        place(t, c.childTurnedAndScaled);
        ExpectSameBits(t.position(), PositionFromMatrices(t), where + ", kept across a turn");
        // A change in the parent does move the child. The matrix is asked for first this time, so
        // the position is read with a fresh matrix at hand.
        parent->transform().SetLocalScale(c.child.scale);
        (void)t.localToWorldMatrix();
        ExpectSameBits(t.position(), PositionFromMatrices(t), where + ", read after the matrix");
        // A change two links up must get through as well, past a parent that was not touched.
        root->transform().SetLocalEulerAngles(c.child.euler);
        ExpectSameBits(t.position(), PositionFromMatrices(t), where + ", a turned root");
        // Removed at once so that the hierarchies of 203 cases do not pile up in the scene.
        DestroyImmediate(root);
    }
}

// Setting both at once leaves what the two setters leave, bit for bit, here and below: the
// physics step writes every moving body that way.
TEST_F(TransformTest, PositionAndRotationTogetherMatchTheTwoSetters) {
    const float inf = std::numeric_limits<float>::infinity();
    // Besides ordinary values these hold negative zeros, a quaternion of length 2 and infinities.
    // Two setters and one combined call could each treat such input in their own way.
    const struct {
        Vec3 position;
        Quat rotation;
    } poses[] = {
        {{1.5f, -2, 0.25f}, glm::normalize(Quat{0.9f, 0.1f, -0.3f, 0.2f})},
        {{-0.0f, 0, -0.0f}, Quat{1, 0, 0, 0}},
        {{1e6f, -3e-7f, 4}, Quat{0.0f, -0.0f, 1.0f, 0.0f}},
        {{1, 2, 3}, Quat{2, 0, 0, 0}},  // not of unit length
        {{1, inf, 3}, Quat{inf, 0, 0, 0}},
    };
    Transform* turned = &GameObject::Create("turned")->transform();
    turned->SetPosition({3, -1, 2});
    turned->SetEulerAngles({20, -70, 5});
    turned->SetLocalScale({2, 0.5f, 1.5f});
    // The cast is needed because a braced list of a bare nullptr and a pointer has no single type
    // the loop could deduce.
    for (Transform* under : {static_cast<Transform*>(nullptr), turned}) {
        const std::string where = under ? "under a turned parent" : "at the root";
        for (const auto& pose : poses) {
            Transform* pair[2];
            // Both bodies are set up alike: pair[0] goes through the two setters as the reference,
            // pair[1] through the combined call.
            for (Transform*& t : pair) {
                t = &GameObject::Create("body", under)->transform();
                // The child's position is read right after, so that a cached pose exists below the
                // body. A combined setter that failed to mark it stale would show in the check of
                // the child further down.
                GameObject::Create("model", t)->transform().SetLocalPosition({0, 0.5f, -1});
                (void)t->GetChild(0)->position();
            }
            pair[0]->SetPosition(pose.position);
            pair[0]->SetRotation(pose.rotation);
            const std::uint64_t before = pair[1]->version();
            pair[1]->SetPositionAndRotation(pose.position, pose.rotation);
            EXPECT_GT(pair[1]->version(), before) << where << ": the change is stamped";
            ExpectSameBits(pair[1]->localPosition(), pair[0]->localPosition(), where + ", local");
            ExpectSameBits(pair[1]->position(), pair[0]->position(), where + ", world");
            ExpectSameBits(pair[1]->GetChild(0)->position(), pair[0]->GetChild(0)->position(),
                           where + ", below");
            for (int c = 0; c < 4; ++c) {
                // Bits are compared here too, because the infinite pose can lead to NaN, and NaN
                // never equals itself.
                EXPECT_EQ(std::bit_cast<std::uint32_t>(pair[1]->rotation()[c]),
                          std::bit_cast<std::uint32_t>(pair[0]->rotation()[c]))
                    << where << ", rotation component " << c;
            }
        }
    }
}

// A rotation that is not a number spoils the matrix and so the position; a sound one mends both.
TEST_F(TransformTest, APositionUnderARotationThatIsNotANumberFollowsTheMatrix) {
    auto* parent = GameObject::Create("parent");
    parent->transform().SetPosition({1, 2, 3});
    auto* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({4, 5, 6});
    // This read also leaves a good position in the cache, which must not be handed out once the
    // rotation is spoiled.
    ExpectNear(child->transform().position(), {5, 7, 9});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    child->transform().SetLocalRotation(Quat{nan, 0, 0, 0});
    // A turn does not normally move an object's own origin. In the matrix product, though, NaN
    // times zero is NaN, and that reaches the translation column.
    EXPECT_TRUE(std::isnan(child->transform().position().x));
    EXPECT_TRUE(std::isnan(child->transform().localToWorldMatrix()[3].x));
    // The local position is not set again. It was never spoiled, so a sound rotation alone brings
    // back {5, 7, 9}.
    child->transform().SetLocalRotation(Quat{1, 0, 0, 0});
    ExpectNear(child->transform().position(), {5, 7, 9});
}

// The inverse matrix is kept, and made again after every move above.
TEST_F(TransformTest, InversePointsFollowEveryMoveOfTheTransform) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", &parent->transform());
    Transform& c = child->transform();
    c.SetLocalPosition({0, 0, 2});
    ExpectNear(c.InverseTransformPoint({0, 0, 3}), {0, 0, 1});
    parent->transform().SetPosition({10, 0, 0});
    // Only the parent has moved since the last call, so an inverse kept from before would give x =
    // 10 instead of 0.
    ExpectNear(c.InverseTransformPoint({10, 0, 3}), {0, 0, 1});
    c.SetLocalEulerAngles({0, 90, 0});
    // The child's origin is at {10, 0, 2}. The point lies 1 along +x from it, which is the child's
    // own +z after the quarter turn.
    ExpectNear(c.InverseTransformPoint({11, 0, 2}), {0, 0, 1});
    c.SetLocalScale({2, 2, 2});
    // At twice the scale a distance of 2 in the world is 1 in local units.
    ExpectNear(c.InverseTransformPoint({12, 0, 2}), {0, 0, 1});
    c.SetPosition({0, 0, 0});  // placed through the parent's inverse
    ExpectNear(c.position(), {0, 0, 0});
    // The parent stands at x = 10 without turn or scale, so the world origin is -10 in its space.
    ExpectNear(c.localPosition(), {-10, 0, 0});
}

TEST_F(TransformTest, CyclesAreRefused) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", &a->transform());
    // The call is turned down as a whole: a stays a root and b stays its child, with a line in the
    // log.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
    EXPECT_TRUE(log().Contains("cannot become a child of its own child"));
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    auto* root = GameObject::Create("root");
    auto* x = GameObject::Create("x", &root->transform());
    auto* y = GameObject::Create("y", &root->transform());
    auto* z = GameObject::Create("z", &root->transform());
    // The order goes from x, y, z to z, x, y, and the next move makes it z, y, x.
    z->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &z->transform());
    x->transform().SetAsLastSibling();
    EXPECT_EQ(x->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(y->transform().GetSiblingIndex(), 1);
    // An index past the end is brought down to the last place, here 2 of three children.
    y->transform().SetSiblingIndex(99);
    EXPECT_EQ(y->transform().GetSiblingIndex(), 2);
}

TEST_F(TransformTest, LookAtAndEulerAnglesAgree) {
    auto* go = GameObject::Create("eye");
    go->transform().SetPosition({0, 0, 0});
    go->transform().LookAt({0, 0, -5});
    ExpectNear(go->transform().forward(), {0, 0, -1});
    // Looking backwards comes out as a yaw of 180 with pitch and roll at zero, not as an equal
    // turn written with other angles.
    ExpectNear(go->transform().eulerAngles(), {0, 180, 0});
    go->transform().SetEulerAngles({30, 60, 10});
    ExpectNear(go->transform().eulerAngles(), {30, 60, 10});
    go->transform().LookAt({0, -1, 1});  // 45 degrees down
    // Looking down is a positive pitch. The roll of 10 set before is gone, since LookAt makes the
    // whole rotation anew.
    ExpectNear(go->transform().eulerAngles(), {45, 0, 0});
}

// The facing along a direction as glm's normalized basis gives it, bit for bit: fish turn by it
// every frame and the runs must not drift.
Quat LookRotationFromGlm(const Vec3& forward, const Vec3& up) {
    const float length = glm::length(forward);
    // Too short to have a direction, so there is no turn. {0, 0, 0} from the list below ends here,
    // while {1e-5, 0, 0} is still long enough to be normalized.
    if (length < 1e-6f) return Quat{1.0f, 0.0f, 0.0f, 0.0f};
    const Vec3 f = forward / length;
    Vec3 right = glm::cross(up, f);
    // Forward runs along up, so their cross product is close to zero and gives no usable right.
    // Another axis takes the place of up: kUp, unless forward is itself nearly vertical, then
    // kForward.
    if (glm::length(right) < 1e-6f) {
        right = glm::cross(std::abs(f.y) < 0.99f ? axis::kUp : axis::kForward, f);
    }
    right = glm::normalize(right);
    // The columns are right, up and forward. Up is worked out from the other two so that the three
    // stand square even when the given up leans.
    return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(f, right), f)));
}

TEST(LookRotation, HasTheBitsOfGlmsNormalizedBasis) {
    // Picked for the branches above: straight up and down, {1e-7, 1, 0}, whose cross product with
    // a vertical up falls under the limit, negative zeros, and lengths on both sides of 1e-6.
    std::vector<Vec3> directions = {
        {0, 0, 1},     {0, 0, -1}, {1, 0, 0},         {-0.0f, 0, 1}, {0, 5, 0}, {0, -3, 0},
        {1e-7f, 1, 0}, {3, -4, 0}, {-2, 0.5f, -0.0f}, {1e-5f, 0, 0}, {0, 0, 0},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-6.0f, 6.0f);
    for (int i = 0; i < 200; ++i) {
        // Two out of three directions have a z of exactly zero; the others are drawn in all three
        // components.
        directions.push_back(
            {coordinate(random), coordinate(random), i % 3 ? 0.0f : coordinate(random)});
    }
    for (const Vec3& d : directions) {
        // The second up leans and is not of unit length, so neither can be taken for granted when
        // the basis is built.
        for (const Vec3& up : {axis::kUp, Vec3{0.3f, 1.0f, -0.2f}}) {
            const Quat got = LookRotation(d, up);
            const Quat want = LookRotationFromGlm(d, up);
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(std::bit_cast<std::uint32_t>(got[c]),
                          std::bit_cast<std::uint32_t>(want[c]))
                    << "along (" << d.x << ", " << d.y << ", " << d.z << "), component " << c;
            }
        }
    }
}

}  // namespace
