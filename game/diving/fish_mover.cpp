/*
 * Turns what FishAi wants into motion, in two steps that share rbVelocityMagnitude. FixedUpdate
 * brings the body's velocity towards the AI's target and stores the resulting speed. Update runs
 * only during started gameplay; it uses that speed for the sway and for deciding whether the swim
 * direction is worth facing, limits the height, and then blends the rotation.
 */
#include "game/diving/fish_mover.h"

#include <algorithm>
#include <cstring>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/diving/dive_math.h"
#include "game/diving/fish_ai.h"
#include "game/diving/transitions_master.h"
#include "game/ui_effects/sin_wave_scripted_animation.h"

namespace game {

void FishMover::Awake() {
    ZorvikBehaviour::Awake();
    rb = GetComponent<engine::Rigidbody>();
    fishAi = GetComponent<FishAi>();
}

void FishMover::Start() {
    ZorvikBehaviour::Start();
    if (SinWaveScriptedAnimation* sway = sinAnim.Get()) {
        sway->masterOffsetAngle = static_cast<float>(engine::Random::Range(0, 180));
    }
}

void FishMover::SetFishRotationFacingAt(const engine::Vec3& lookPos) {
    const engine::Vec3 d = lookPos - transform().position();
    // A point at the fish's own position gives no direction, so the earlier definedRot stays. It
    // takes effect only in DefinedRotation mode.
    if (glm::length(d) > 1e-5f) definedRot = engine::LookRotation(d, engine::axis::kUp);
}

// The facing is computed again only when the velocity changes. faced_ forces the first
// computation, since a first velocity of zero would otherwise match the initial facedVelocity_.
const engine::Quat& FishMover::FacingAlong(const engine::Vec3& velocity) {
    // Bit for bit: a zero's sign can turn the facing.
    if (!faced_ || std::memcmp(&velocity, &facedVelocity_, sizeof velocity) != 0) {
        facing_ = engine::LookRotation(velocity, engine::axis::kUp);
        facedVelocity_ = velocity;
        faced_ = true;
    }
    return facing_;
}

void FishMover::FixedUpdate() {
    engine::Rigidbody* body = rb.Get();
    const FishAi* ai = fishAi.Get();
    if (!body || !ai) return;
    const float dt = engine::Time::FixedDeltaTime();
    const engine::Vec3 target = ai->fishVelocityTar;
    const float k = ai->snapToTargetSpeed * ai->randomValue;
    velTarVisible = target;
    engine::Vec3 v = body->velocity();
    switch (currentFishVelocitySnapMode) {
        case FishVelocitySnapMode::MoveTowards:
            // The velocity changes by at most dt * k per step: with dt = 0.02 and k = 5, that is
            // 0.1.
            v = dive_math::MoveTowards(v, target, dt * k);
            break;
        case FishVelocitySnapMode::Lerping:
            // Closes a share of the gap, so the change shrinks near the target. The clamp stops a
            // large dt * k from overshooting it.
            v += (target - v) * std::clamp(dt * k, 0.0f, 1.0f);
            break;
        case FishVelocitySnapMode::InstantSnap:
            v = target;
            break;
    }
    body->SetVelocity(v);
    rbVelocityMagnitude = glm::length(v);
}

void FishMover::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    if (SinWaveScriptedAnimation* sway = sinAnim.Get()) {
        // The sway runs at 1.5 times its pace at speed 10 and levels off at 3 times from speed 40
        // on.
        sway->masterSpeedMultiplier = 1.0f + std::clamp(0.05f * rbVelocityMagnitude, 0.0f, 2.0f);
    }
    const TransitionsMaster* registry = TransitionsMaster::instance.Get();
    if (registry && registry->waterPlaneTransform) {
        engine::Vec3 p = transform().position();
        // std::clamp needs minRoamingHeight to be no higher than the water surface.
        const float y =
            std::clamp(p.y, minRoamingHeight, registry->waterPlaneTransform->position().y);
        if (y != p.y) {
            p.y = y;
            transform().SetPosition(p);
        }
    }
    switch (currentFishRotationSnapMode) {
        case FishRotationSnapMode::AlongVelicity:
            // Below this speed the last targetRot is kept, as the direction of a nearly still fish
            // means little.
            if (rbVelocityMagnitude > 0.1f) {
                if (const engine::Rigidbody* body = rb.Get()) {
                    targetRot = FacingAlong(body->velocity());
                }
            }
            break;
        case FishRotationSnapMode::DefinedRotation:
            targetRot = definedRot;
            break;
        case FishRotationSnapMode::NoChange:
            return;
    }
    const FishAi* ai = fishAi.Get();
    const float turn = ai ? ai->rotationSnapSpeed : 0.0f;
    transform().SetRotation(dive_math::BlendRotation(transform().rotation(), targetRot,
                                                     engine::Time::DeltaTime() * turn));
}

}  // namespace game
