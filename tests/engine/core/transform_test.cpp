// Transform: poses through the hierarchy.
#include <gmock/gmock.h>

#include "engine/core/game_object.h"
#include "tests/support/headless_fixture.h"

namespace {

using namespace engine;

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public testing_support::HeadlessFixture {};

TEST_F(TransformTest, ChildPoseFollowsItsParent) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 2});
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});  // yaw right: +z turns to +x
    parent->transform().SetLocalScale({2, 2, 2});
    ExpectNear(child->transform().position(), {14, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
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

    a->transform().SetParent(&parent->transform(), true);
    ExpectNear(a->transform().position(), {1, 2, 3});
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
    m.SetParent(&other->transform(), false);
    EXPECT_TRUE(changed());
    ExpectNear(l.position(), {0, -2, 1});
    other->transform().SetPosition({0, 0, 0});
    EXPECT_TRUE(changed());
    ExpectNear(l.position(), {0, 3, 1});
}

TEST_F(TransformTest, CyclesAreRefused) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", &a->transform());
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
    z->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &z->transform());
    x->transform().SetAsLastSibling();
    EXPECT_EQ(x->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(y->transform().GetSiblingIndex(), 1);
    y->transform().SetSiblingIndex(99);
    EXPECT_EQ(y->transform().GetSiblingIndex(), 2);
}

TEST_F(TransformTest, LookAtAndEulerAnglesAgree) {
    auto* go = GameObject::Create("eye");
    go->transform().SetPosition({0, 0, 0});
    go->transform().LookAt({0, 0, -5});
    ExpectNear(go->transform().forward(), {0, 0, -1});
    ExpectNear(go->transform().eulerAngles(), {0, 180, 0});
    go->transform().SetEulerAngles({30, 60, 10});
    ExpectNear(go->transform().eulerAngles(), {30, 60, 10});
    go->transform().LookAt({0, -1, 1});  // 45 degrees down
    ExpectNear(go->transform().eulerAngles(), {45, 0, 0});
}

}  // namespace
