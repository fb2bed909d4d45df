// The orbiting camera, the path traveller, the spinner, the ground bar and the scroller.
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/extras/motion/camera_orbit.h"
#include "game/extras/motion/ground_bar.h"
#include "game/extras/motion/paths.h"
#include "game/extras/motion/rotate.h"
#include "game/extras/motion/texture_animation.h"
#include "tests/game/extras/extras_world.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Runs the camera orbit, the path traveller, the spinner, the ground bar and the texture scroller
// for a known time and compares where they end up with values worked out by hand. None of the
// tests calls StartPlay, so the components run without a manager. Frames last 1/60 s, and a
// component's first frame also covers its start, which is why several tests step once before
// measuring or allow about a frame of error.
class MotionTest : public extras_test::ExtrasWorld {};

// The tolerance holds for each axis alone, so the points may lie up to about 1.7 times as far
// apart.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(MotionTest, TheOrbitGoesRoundItsTargetIn36Seconds) {
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({1, 0, 2});
    auto* orbit = GameObject::Create("Camera")->AddComponent<game::CameraOrbit>();
    orbit->target = &target->transform();
    orbit->xRot = 30.0f;
    orbit->distance = 5.0f;
    // The first frame puts the camera on its orbit; before it there is no position worth
    // comparing.
    StepFrames(1);
    const Vec3 start = orbit->transform().position();
    EXPECT_NEAR(glm::distance(start, target->transform().position()), 5.0f, 1e-4f);
    // 18 of 36 seconds is 180 degrees. Mirroring the start through the target also flips its
    // height, and as the target stands at y = 0, adding twice the start height brings it back.
    StepSeconds(18.0);
    // Half way round: the other side of the target, at the same height.
    ExpectNear(orbit->transform().position(),
               2.0f * target->transform().position() - start + Vec3(0, 2 * start.y, 0), 0.05f);
    StepSeconds(18.0);
    ExpectNear(orbit->transform().position(), start, 0.05f);
    ExpectNear(orbit->transform().forward(), glm::normalize(target->transform().position() - start),
               1e-3f);
}

TEST_F(MotionTest, ThePathRunsThroughTheWayPointsAndReportsItsEnd) {
    GameObject* holder = GameObject::Create("Way");
    for (const Vec3& p : {Vec3{0, 0, 0}, Vec3{4, 0, 0}, Vec3{4, 0, 4}, Vec3{0, 0, 4}}) {
        GameObject::Create("Point", &holder->transform())->transform().SetPosition(p);
    }
    GameObject* traveller = GameObject::Create("Traveller");
    GameObject* go = GameObject::Create("Paths");
    // Inactive until the holder is set, because the way points are collected from its children
    // when the object is switched on.
    go->SetActive(false);
    auto* paths = go->AddComponent<game::Paths>();
    paths->target = &traveller->transform();
    paths->wayPointsHolder = &holder->transform();
    paths->timeToTravel = 2.0f;
    paths->loopCount = 1;
    go->SetActive(true);
    ASSERT_EQ(paths->waypoints.size(), 4u);
    EXPECT_EQ(paths->waypoints[2], Vec3(4, 0, 4));

    int ends = 0;
    paths->TravelPath([&] { ++ends; });
    // The closed square is 16 m round, so half the time is 8 m, two sides along.
    StepSeconds(1.0);
    // Half way round the closed square: about the far corner (the curve cuts it a little).
    EXPECT_LT(glm::distance(traveller->transform().position(), Vec3(4, 0, 4)), 0.6f);
    // 2.1 s in all, just past the travel time: the callback has run once and the traveller is back
    // at the first point.
    StepSeconds(1.1);
    EXPECT_EQ(ends, 1);
    ExpectNear(traveller->transform().position(), {0, 0, 0}, 1e-3f);
}

TEST_F(MotionTest, TheSpinnerTurns100DegreesASecond) {
    GameObject* go = GameObject::Create("Spinner");
    go->transform().SetEulerAngles({0, 10, 0});
    go->AddComponent<game::Rotate>();
    StepFrames(1);  // start, then the first turn
    StepSeconds(0.5);
    // 30 frames and the one before them: 10 + 100 * (0.5 + 1/60), about 61.67 degrees.
    EXPECT_NEAR(go->transform().eulerAngles().y, 10.0f + 100.0f * (0.5f + 1.0f / 60.0f), 0.01f);
}

TEST_F(MotionTest, TheGroundBarFillsInItsTimeAndASecondFillStartsAgain) {
    GameObject* bar = GameObject::Create("Bar");
    bar->transform().SetLocalScale({2, 1, 1});
    auto material = std::make_shared<engine::Material>("Bar");
    bar->AddComponent<engine::MeshRenderer>(engine::Mesh::CreateQuad(), material);
    auto* ground = bar->AddComponent<game::GroundBar>();
    ground->horizontalScale = 4.0f;
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0.5f, 0, 0});
    ground->ball = ball;
    StepFrames(1);
    ASSERT_NE(ground->matInside, nullptr);
    EXPECT_NE(ground->matInside, material.get());  // a private copy

    ground->FillIt(ball->transform());
    // The ball at x = 0.5 is at 0.25 in the space of a bar scaled by 2, and 0.25 * 10 / 4 = 0.625.
    EXPECT_FLOAT_EQ(ground->matInside->GetFloat("center"), 0.25f * 10.0f / 4.0f);
    StepSeconds(0.5);
    EXPECT_NEAR(ground->fill, 0.5f, 0.02f);
    // A second fill in the middle of the first starts from zero at once, in the material as well.
    ground->FillIt(ball->transform());
    EXPECT_EQ(ground->fill, 0.0f);
    EXPECT_EQ(ground->matInside->GetFloat("colorFill"), 0.0f);
    // A full second after the first FillIt, yet still filling: the first run must not end the
    // second.
    StepSeconds(0.5);
    EXPECT_TRUE(ground->fillStart);
    // 1.02 s into the second fill, which has stopped at exactly 1 without running over.
    StepSeconds(0.52);
    EXPECT_FALSE(ground->fillStart);
    EXPECT_EQ(ground->fill, 1.0f);

    // The F key fills from the ball too.
    PressKey(engine::Key::kF);
    StepFrames(2);
    EXPECT_TRUE(ground->fillStart);

    // The fill started by the key is stopped and given an odd value, so any change made by the
    // next call shows.
    ground->fillStart = false;
    ground->fill = 0.3f;
    // The centre is divided by this scale. At zero, FillIt must change nothing: no fill starts and
    // the old value stays.
    ground->horizontalScale = 0.0f;
    ground->FillIt(ball->transform());
    EXPECT_FALSE(ground->fillStart);
    EXPECT_EQ(ground->fill, 0.3f);
}

TEST_F(MotionTest, TheScrollerMovesTheTextureOffset) {
    GameObject* go = GameObject::Create("Belt");
    go->AddComponent<engine::MeshRenderer>(engine::Mesh::CreateQuad(),
                                           std::make_shared<engine::Material>("Belt"));
    auto* scroller = go->AddComponent<game::TextureAnimation>();
    scroller->animationSpeed = {0.5f, -1.0f};
    // The offset is speed times time and isn't wrapped, so y reaches -1. Each tolerance covers one
    // frame lost to the start: 0.5 / 60 is about 0.008 and 1 / 60 about 0.017.
    StepSeconds(1.0);
    const engine::Vec2 offset = scroller->renderer->material().mainTextureOffset();
    EXPECT_NEAR(offset.x, 0.5f, 0.01f);
    EXPECT_NEAR(offset.y, -1.0f, 0.02f);
}

}  // namespace
