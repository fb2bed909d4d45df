#pragma once
// PlayerUnderwaterCameraFollow: the camera of the dive. It snaps to the boat's camera points,
// eases after the diver while fishing (faster once underwater), and narrows the field of view
// for the sea.
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/diving/underwater_game_behavior.h"

namespace game {

class PlayerUnderwaterCameraFollow : public UnderwaterGameBehavior {
public:
    engine::Transform* cameraTargetToFollow = nullptr;
    float smoothfollowSensitivityUndderwater = 5.0f;
    float smoothfollowSensitivityOnBoat = 1.0f;
    float smoothfollowSensitivity = 1.0f;  // current
    float smoothfollowSensitivityTar = 1.0f;
    bool smoothFollow = false;
    engine::Ref<engine::Camera> cam;  // fetched at the start step
    float baseFov = 60.0f;
    float underwaterFov = 45.0f;  // degrees, vertical

    // The camera at `t`'s pose, and no following.
    void CameraSnapTransform(engine::Transform* t);
    void CameraStartToFollowTransform(engine::Transform* t);
    void CameraStopToFollowTransform();

    void Start() override;
    void FixedUpdate() override;

    void OnVevoDizoEnter() override;
    void FunOnDivingUpgradeState() override;
    void FunOnTransitionFromDivingToFishingState() override;
    void FunOnFishingStatrtedState() override;
    void FunOnTransitionFromFishingToDivingState() override;
    void FunOnDiveLogSate() override;
    void FunOnTransitionFromDivingToRestaurantState() override;
};

}  // namespace game
