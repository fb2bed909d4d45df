// The start screen's view out to the horizon, and the turn into the follow view at the tap.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/restaurant/floor/restaurant_player.h"
#include "game/restaurant/floor/start_camera_shot.h"
#include "game/restaurant/floor/target_follower.h"
#include "tests/support/level_fixture.h"

namespace {

using engine::Quat;
using engine::Vec3;

float DegreesBetween(const Quat& a, const Quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f)));
}

class StartCameraShotTest : public testing_support::LevelFixture {};

TEST_F(StartCameraShotTest, TheStartScreenLooksOutToTheHorizonAndTheTapTurnsIntoTheFollowView) {
    StartLevel();
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto* shot = camera->gameObject().GetComponent<game::StartCameraShot>();
    ASSERT_NE(shot, nullptr);
    const Quat shotRotation = engine::QuatFromEulerDegrees(shot->shotEuler);

    // Held while the screen waits, though the follower would carry it to the cook.
    StepSeconds(2.0);
    EXPECT_LT(glm::distance(camera->transform().position(), shot->shotPosition), 1e-4f);
    EXPECT_LT(DegreesBetween(camera->transform().rotation(), shotRotation), 0.01f);
    // The horizon is in the picture: the view looks down by less than half its height.
    const Vec3 forward = camera->transform().forward();
    EXPECT_LT(glm::degrees(std::asin(-forward.y)), camera->fieldOfView * 0.5f);

    Tap(540, 1200);
    game::RestaurantPlayer* cook = Player();
    ASSERT_NE(cook, nullptr);
    const Quat play = cook->cameraPoint->rotation();
    ASSERT_GT(DegreesBetween(play, shotRotation), 20.0f);
    StepSeconds(0.5);
    // Half-way: turned from the shot, not yet at the follow view.
    const Quat midway = camera->transform().rotation();
    EXPECT_GT(DegreesBetween(midway, shotRotation), 2.0f);
    EXPECT_GT(DegreesBetween(midway, play), 2.0f);

    StepSeconds(2.0);
    EXPECT_LT(DegreesBetween(camera->transform().rotation(), play), 0.01f);
    const auto* follower = camera->gameObject().GetComponent<game::TargetFollower>();
    ASSERT_NE(follower, nullptr);
    EXPECT_LT(glm::distance(camera->transform().position(),
                            cook->cameraPoint->position() + follower->followOffset),
              0.05f);
}

}  // namespace
