#pragma once
// FishMover: steers a fish's body to the velocity its AI wants (a bounded change, a blend or
// a snap), turns it along its swim or to a set facing, and keeps it below the water surface.
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "game/diving/fish_data.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class FishAi;
class SinWaveScriptedAnimation;

class FishMover : public ZorvikBehaviour {
public:
    engine::Ref<engine::Rigidbody> rb;              // fetched at activation
    engine::Ref<FishAi> fishAi;                     // fetched at activation
    engine::Ref<SinWaveScriptedAnimation> sinAnim;  // the swimming sway
    float rbVelocityMagnitude = 0.0f;
    FishVelocitySnapMode currentFishVelocitySnapMode = FishVelocitySnapMode::MoveTowards;
    FishRotationSnapMode currentFishRotationSnapMode = FishRotationSnapMode::AlongVelicity;
    engine::Quat targetRot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quat definedRot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 velTarVisible{0.0f};  // the AI's target, for inspection
    float minRoamingHeight = -2000.0f;

    void SetFishRotationFacingAt(const engine::Vec3& lookPos);

    void Awake() override;
    // Flock mates start their sway out of step.
    void Start() override;
    // Whatever the game's state.
    void FixedUpdate() override;
    void Update() override;

private:
    // The body's velocity is the same until the next fixed step, and so is the facing along it.
    const engine::Quat& FacingAlong(const engine::Vec3& velocity);
    engine::Vec3 facedVelocity_{0.0f};
    engine::Quat facing_{1.0f, 0.0f, 0.0f, 0.0f};
    bool faced_ = false;
};

}  // namespace game
