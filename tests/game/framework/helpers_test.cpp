// Extension helpers, the math manager, the constants and the property reader.
#include <gtest/gtest.h>

#include "engine/core/storage.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/framework/class_property_reader.h"
#include "game/framework/constant_manager.h"
#include "game/framework/math_manager.h"
#include "game/framework/zorvik_extensions.h"
#include "tests/support/headless_fixture.h"

namespace {

using game::ZorvikExtensions;

class HelpersTest : public testing_support::HeadlessFixture {
protected:
    // Returns a transform owned by its new game object, placed in world space, so a test can name
    // its points in one line.
    engine::Transform* At(const std::string& name, engine::Vec3 p) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetPosition(p);
        return &go->transform();
    }
};

TEST(Placement, TheSuffixDependsOnTheValueAlone) {
    const std::vector<std::pair<int, const char*>> cases = {
        {1, "st"},  {2, "nd"},  {3, "rd"},  {0, "th"},  {4, "th"}, {11, "th"},
        {12, "th"}, {13, "th"}, {21, "th"}, {22, "th"}, {-1, "th"}};
    for (const auto& [value, suffix] : cases) {
        // The value is streamed into the message so that a failure names the case in the table.
        EXPECT_EQ(ZorvikExtensions::Placement(value), suffix) << value;
    }
}

TEST(Layers, EveryLayerHasItsName) {
    EXPECT_EQ(game::ConstantManager::layerNames.size(), 32u);
    // at() throws for a missing layer, so a gap in the table fails the test instead of reading as
    // an empty name. Layer 3 is present but has an empty name.
    EXPECT_EQ(game::ConstantManager::layerNames.at(19), "LAYER_INPUT_SENSOR");
    EXPECT_EQ(game::ConstantManager::layerNames.at(3), "");
    EXPECT_EQ(game::ConstantManager::layerNames.at(31), "LAYER_UNDEFINED_31");
}

TEST_F(HelpersTest, TheClosestTransformKeepsListOrderOnTies) {
    engine::Transform* from = At("from", {0, 0, 0});
    engine::Transform* a = At("a", {2, 0, 0});
    engine::Transform* b = At("b", {-2, 0, 0});
    engine::Transform* far = At("far", {9, 0, 0});
    // Both a and b are 2 units away. With far in front, returning the first element would fail,
    // and the next line swaps a and b to show that the earlier of two equals wins.
    EXPECT_EQ(ZorvikExtensions::KVE_GetClosestTransform(*from, {far, a, b}), a);
    EXPECT_EQ(ZorvikExtensions::KVE_GetClosestTransform(*from, {far, b, a}), b);
    // An empty list gives null, so callers have to check the result.
    EXPECT_EQ(ZorvikExtensions::KVE_GetClosestTransform(*from, {}), nullptr);
}

TEST_F(HelpersTest, ActivatingAChildLeavesOnlyThatOneActive) {
    engine::GameObject* parent = engine::GameObject::Create("parent");
    // A parent without children has nothing to activate and gives null.
    EXPECT_EQ(ZorvikExtensions::KVE_ActiveChild(parent->transform()), nullptr);
    for (int i = 0; i < 3; ++i) engine::GameObject::Create("c", &parent->transform());
    engine::Transform* chosen = ZorvikExtensions::KVE_ActiveChild(parent->transform(), 1);
    ASSERT_EQ(chosen, parent->transform().GetChild(1));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parent->transform().GetChild(i)->gameObject().activeSelf(), i == 1);
    }
    // An index past the end still deactivates all the children before null is returned, so a wrong
    // index hides the whole group.
    EXPECT_EQ(ZorvikExtensions::KVE_ActiveChild(parent->transform(), 5), nullptr);
    for (engine::Transform* c : parent->transform().children()) {
        EXPECT_FALSE(c->gameObject().activeSelf());
    }
    // Without an index the helper chooses the child itself, so the test checks only that some
    // child was activated.
    engine::Transform* random = ZorvikExtensions::KVE_ActiveChild(parent->transform());
    ASSERT_NE(random, nullptr);
    EXPECT_TRUE(random->gameObject().activeSelf());

    ZorvikExtensions::KVE_DestroyAllChild(parent->transform(), true);
    // The count is read without stepping a frame, so the children must be gone as soon as the call
    // returns.
    EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(HelpersTest, APointBehindTheCameraIsOffScreenEvenInsideTheViewRectangle) {
    engine::GameObject* cameraObject = engine::GameObject::Create("camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    engine::Transform* ahead = At("ahead", {0, 0, 10});
    engine::Transform* behind = At("behind", {0, 0, -10});
    engine::Transform* aside = At("aside", {100, 0, 10});
    // Projection divides by depth, so a point straight behind the camera lands inside the 0 to 1
    // rectangle just like one ahead. The assertion makes sure the case really tests the depth
    // check and not the rectangle.
    const engine::Vec3 v = camera->WorldToViewportPoint(behind->position());
    ASSERT_TRUE(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) << "the test needs it inside";
    EXPECT_FALSE(ZorvikExtensions::KVE_IsOffScreen(*ahead, *camera, {0, 0}));
    EXPECT_TRUE(ZorvikExtensions::KVE_IsOffScreen(*behind, *camera, {0, 0}));
    EXPECT_TRUE(ZorvikExtensions::KVE_IsOffScreen(*aside, *camera, {0, 0}));

    const engine::Vec3 icon =
        ZorvikExtensions::KVE_OffScreenIndicatorPoint(*aside, *camera, {40, 40});
    // The target lies far to the right, so the indicator is held at the right edge, 40 units
    // inside it.
    EXPECT_FLOAT_EQ(icon.x, engine::kReferenceWidth - 40);
}

TEST_F(HelpersTest, CastsFindTheGroundAndStopAThrowWhereItLands) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(game::ConstantManager::LAYER_GROUND_LAYER);
    // The box is 1 high and centred at -0.5, which puts its top at 0, the height the checks below
    // count from.
    ground->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    ground->transform().SetPosition({0, -0.5f, 0});  // top at height 0
    const engine::LayerMask groundOnly =
        engine::LayerBit(game::ConstantManager::LAYER_GROUND_LAYER);
    // The collider was moved after it was created; a frame is stepped before the casts query it.
    StepFrames(1);

    // Feet 0.05 above the ground are within the reach of 0.1, while the object at height 2 is not.
    EXPECT_TRUE(
        ZorvikExtensions::KVE_IsGrounded(*At("feet", {0, 0.05f, 0}), {0, 0, 0}, 0.1f, groundOnly));
    EXPECT_FALSE(
        ZorvikExtensions::KVE_IsGrounded(*At("jumping", {0, 2, 0}), {0, 0, 0}, 0.1f, groundOnly));
    // Same height as the first case, but the mask holds only layer 3, so the ground is not seen.
    EXPECT_FALSE(ZorvikExtensions::KVE_IsGrounded(*At("feet2", {0, 0.05f, 0}), {0, 0, 0}, 0.1f,
                                                  engine::LayerBit(3)));
    // The vertical segment passes through the ground's top, while the level one at height 3 stays
    // clear of it.
    EXPECT_TRUE(game::MathManager::IsSomthingThere({0, 3, 0}, {0, -3, 0}, groundOnly));
    EXPECT_FALSE(game::MathManager::IsSomthingThere({0, 3, 0}, {5, 3, 0}, groundOnly));

    // Thrown from height 1 at 4 up and 3 across, the point reaches height 0 after about 1.02 s,
    // near x = 3.05. That is about 51 steps of 0.02 s, far below the limit of 200 points, so a
    // path of full length would mean that the ground did not stop it.
    const auto path = game::MathManager::GetTrajectoryPoints({0, 1, 0}, {3, 4, 0}, 200, 0.02f,
                                                             {0, -9.81f, 0}, 0.0f, groundOnly);
    ASSERT_GT(path.size(), 2u);
    ASSERT_LT(path.size(), 200u);
    EXPECT_NEAR(path.back().y, 0.0f, 1e-3f);  // it ends where it lands
    EXPECT_GT(path.back().x, 2.0f);
}

TEST(MathManager, AnglesWrapAndUnwrapAsWritten) {
    // 270 is more than half a turn, so 360 is taken off. 540 loses one full turn and stays at 180,
    // which is not turned into -180.
    EXPECT_FLOAT_EQ(game::MathManager::WrapAngle(270), -90);
    EXPECT_FLOAT_EQ(game::MathManager::WrapAngle(540), 180);
    EXPECT_FLOAT_EQ(game::MathManager::UnwrapAngle(-90), 270);
    // Whole turns go first, leaving -90, and then 360 is added to give 270.
    EXPECT_FLOAT_EQ(game::MathManager::UnwrapAngle(-450), 270);
    EXPECT_FLOAT_EQ(game::MathManager::UnwrapAngle(30), 30);
}

TEST(MathManager, TheLaunchVelocityReachesItsTarget) {
    const engine::Vec3 from{0, 0, 0};
    const engine::Vec3 to{6, 1, 8};
    const engine::Vec3 v = game::MathManager::GetVelocityForThisPoint(from, to, 45.0f);
    // A zero vector means the target is out of reach, and the flight time below would then divide
    // by zero.
    ASSERT_GT(glm::length(v), 0.0f);
    // Flight time over the flat distance, then the height reached at that time.
    const float flat = glm::length(engine::Vec2{to.x, to.z});
    // The flat distance to the target is 10, from 6 and 8. Nothing slows the flat part of the
    // motion, so distance over flat speed is the flight time, here about 1.36 s.
    const float t = flat / glm::length(engine::Vec2{v.x, v.z});
    EXPECT_NEAR(v.y * t - 0.5f * 9.81f * t * t, to.y, 1e-3f);
    // At a flat distance of 1, a 30 degree line rises only about 0.58, so no speed reaches height
    // 5 and the result is zero.
    EXPECT_EQ(game::MathManager::GetVelocityForThisPoint(from, {1, 5, 0}, 30.0f),
              engine::Vec3{0.0f});  // too steep to reach at that angle
}

// A record with every stored form the reader knows.
struct NT {
    // The type name becomes part of each stored key, so renaming it would orphan the saved values.
    static constexpr const char* kTypeName = "NT";
    engine::Vec3 position{1, 2, 3};
    engine::Quat rotation{1, 0, 0, 0};
    float testFlot = 8.0f;
    game::GameplayData gameplayData;
    int testInt = 7;
    // One field list serves both directions: saving reads through the visitor and loading writes
    // through it. Each name given to the visitor becomes part of a key.
    template <class Self, class Visit>
    static void Fields(Self& s, Visit&& v) {
        v("position", s.position);
        v("rotation", s.rotation);
        v("testFlot", s.testFlot);
        v("gameplayData", s.gameplayData);
        v("testInt", s.testInt);
    }
};

TEST_F(HelpersTest, ThePropertyReaderMirrorsFieldsUnderTheirKeys) {
    game::GameplayData record;
    game::ClassPropertyReader::SaveData(&record, "");
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::Settings::GetInt("___GameplayData_gameScore", -1), 0);
    EXPECT_EQ(engine::Settings::GetInt("___GameplayData_gameoverSuccess", -1), 0);
    // A nested record adds its own type and field to the key of the field that holds it.
    EXPECT_TRUE(
        engine::Settings::HasKey("___GameplayData_underwaterPlayerData___Player_Underwater_Data_"
                                 "suitData___Suite_Data_level"));
    engine::Settings::SetInt("___GameplayData_gameScore", 5);
    // Booleans are stored as integers, so 1 has to load as true.
    engine::Settings::SetInt("___GameplayData_gameoverSuccess", 1);
    game::ClassPropertyReader::LoadData(&record, "");
    EXPECT_EQ(record.gameScore, 5);
    EXPECT_TRUE(record.gameoverSuccess);

    NT nt;
    nt.position = {4, 5, 6};
    // This value needs more than 32 bits, and its low digits would be lost in a float, so it
    // checks that a 64-bit field survives whole.
    nt.gameplayData.totalCoin = (1ull << 40) + 3;
    game::ClassPropertyReader::SaveData(&nt, "");
    NT back;
    game::ClassPropertyReader::LoadData(&back, "");
    EXPECT_EQ(back.position, (engine::Vec3{4, 5, 6}));
    EXPECT_EQ(back.gameplayData.totalCoin, (1ull << 40) + 3);
    EXPECT_TRUE(engine::Settings::HasKey("___NT_position___KV_Vector_x"));
    EXPECT_TRUE(engine::Settings::HasKey("___NT_rotation___KV_Quaternion_w"));

    // A null record is reported in the log instead of being dereferenced.
    game::ClassPropertyReader::SaveData<NT>(nullptr, "");
    EXPECT_TRUE(log().Contains("Object is null"));
}

TEST_F(HelpersTest, LoadingWithNoStoredKeysKeepsValuesButClearsBooleans) {
    game::GameplayData record;
    record.currentLevelNumber = 4;
    record.weaponIds = "net";
    // Set to true because the default is false, and clearing it would otherwise not show. Unlike
    // the number and the text, a boolean without a key is overwritten.
    record.gameoverSuccess = true;
    game::ClassPropertyReader::LoadData(&record, "");
    EXPECT_EQ(record.currentLevelNumber, 4);
    EXPECT_EQ(record.weaponIds, "net");
    EXPECT_FALSE(record.gameoverSuccess);
}

}  // namespace
