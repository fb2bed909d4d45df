#pragma once
// StartCameraShot: while the start screen waits for the first tap, the camera stands back low
// over the jetty and looks out across the restaurant to the bay and the horizon; from the tap
// it turns down into the follow view as the follower carries it to the cook.
#include "engine/core/math.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class StartCameraShot : public ZorvikBehaviour {
public:
    engine::Vec3 shotPosition{0.0f};
    engine::Vec3 shotEuler{0.0f};  // degrees
    float turnSeconds = 1.2f;      // from the shot's rotation to the follow view's

    void LateUpdate() override;
    // The shot is on the screen, or the camera is still turning away from it.
    bool Showing() const { return held_ || turned_ >= 0.0f; }

private:
    bool held_ = false;     // the shot was on screen last frame
    float turned_ = -1.0f;  // seconds into the turn; below 0: no turn running
    engine::Quat playRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // where the turn ends
    engine::Quat shown_{1.0f, 0.0f, 0.0f, 0.0f};         // the rotation set last frame
};

}  // namespace game
