/*
 * Moves the camera either by one snap to a pose or by easing towards a target in the physics steps
 * of play, with the dive's state handlers choosing between them. A snap also ends following, so
 * the two do not compete for the camera. The sensitivity eases towards a target of its own, so the
 * pace changes gradually between boat and water.
 */
#include "game/diving/player_underwater_camera_follow.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/diving/dive_math.h"
#include "game/diving/transitions_master.h"

namespace game {

namespace {
// Takes a pointer to member, so a handler only names its pose and a missing registry is dealt with
// here, as null.
engine::Transform* Point(engine::Transform* TransitionsMaster::*member) {
    TransitionsMaster* registry = TransitionsMaster::instance.Get();
    return registry ? registry->*member : nullptr;
}
}  // namespace

void PlayerUnderwaterCameraFollow::Start() {
    UnderwaterGameBehavior::Start();
    cam = GetComponent<engine::Camera>();
    if (!cam) cam = engine::Camera::Main();
}

void PlayerUnderwaterCameraFollow::CameraSnapTransform(engine::Transform* t) {
    engine::Camera* camera = cam.Get();
    if (camera && t) {
        camera->transform().SetPosition(t->position());
        camera->transform().SetRotation(t->rotation());
    }
    // Following ends even when there is no camera or pose to snap to.
    cameraTargetToFollow = nullptr;
    smoothFollow = false;
}

void PlayerUnderwaterCameraFollow::CameraStartToFollowTransform(engine::Transform* t) {
    // A null target is allowed: FixedUpdate then leaves the camera where it is.
    cameraTargetToFollow = t;
    smoothFollow = true;
}

void PlayerUnderwaterCameraFollow::CameraStopToFollowTransform() {
    cameraTargetToFollow = nullptr;
    smoothFollow = false;
}

void PlayerUnderwaterCameraFollow::FixedUpdate() {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    const float dt = engine::Time::FixedDeltaTime();
    engine::Camera* camera = cam.Get();
    if (smoothFollow && cameraTargetToFollow && camera) {
        // The share of the remaining gap closed in this step. With a step of 0.02 s, a sensitivity
        // of 5 gives 0.2 and one of 1 gives 0.04; the clamp keeps a large value from carrying the
        // camera past its target.
        const float k = std::clamp(2.0f * dt * smoothfollowSensitivity, 0.0f, 1.0f);
        engine::Transform& t = camera->transform();
        t.SetPosition(t.position() + (cameraTargetToFollow->position() - t.position()) * k);
        t.SetRotation(dive_math::BlendRotation(t.rotation(), cameraTargetToFollow->rotation(), k));
    }
    // Changes by 3 a second, so going from 1 to 5 takes about 1.33 s. It also runs while nothing
    // is followed.
    smoothfollowSensitivity =
        dive_math::MoveTowards(smoothfollowSensitivity, smoothfollowSensitivityTar, 3.0f * dt);
}

void PlayerUnderwaterCameraFollow::OnVevoDizoEnter() {
    UnderwaterGameBehavior::OnVevoDizoEnter();
    // The main camera stands in when this runs before Start has fetched cam.
    if (engine::Camera* camera = cam ? cam.Get() : engine::Camera::Main()) {
        baseFov = camera->fieldOfView;
        camera->fieldOfView = underwaterFov;
    }
}

void PlayerUnderwaterCameraFollow::FunOnDivingUpgradeState() {
    UnderwaterGameBehavior::FunOnDivingUpgradeState();
    CameraSnapTransform(Point(&TransitionsMaster::camPointUpgradePoint));
}

void PlayerUnderwaterCameraFollow::FunOnTransitionFromDivingToFishingState() {
    UnderwaterGameBehavior::FunOnTransitionFromDivingToFishingState();
    CameraStartToFollowTransform(Point(&TransitionsMaster::camPointFishing));
}

void PlayerUnderwaterCameraFollow::FunOnFishingStatrtedState() {
    UnderwaterGameBehavior::FunOnFishingStatrtedState();
    smoothfollowSensitivityTar = smoothfollowSensitivityUndderwater;
}

void PlayerUnderwaterCameraFollow::FunOnTransitionFromFishingToDivingState() {
    UnderwaterGameBehavior::FunOnTransitionFromFishingToDivingState();
    smoothfollowSensitivityTar = smoothfollowSensitivityOnBoat;
}

void PlayerUnderwaterCameraFollow::FunOnDiveLogSate() {
    UnderwaterGameBehavior::FunOnDiveLogSate();
    CameraSnapTransform(Point(&TransitionsMaster::camPointDiveLog));
    smoothfollowSensitivityTar = smoothfollowSensitivityOnBoat;
}

void PlayerUnderwaterCameraFollow::FunOnTransitionFromDivingToRestaurantState() {
    UnderwaterGameBehavior::FunOnTransitionFromDivingToRestaurantState();
    CameraStopToFollowTransform();
}

}  // namespace game
