/*
 * Plays a dummy's reactions by watching its health instead of being told of hits. Update compares
 * the health with the value from the frame before and starts a flinch or a fall. Fall hands the
 * body to physics and schedules StandUp, which undoes it step by step. While standing_ is false,
 * Update does nothing.
 */
#include "game/extras/combat/range_target.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/extras/combat/health.h"
#include "game/extras/combat/regdoll_controller.h"

namespace game {

void RangeTarget::Start() {
    if (health) lastHealth_ = health->GET_CURRENT_HEALTH();
    // Poses are stored in the order of regdollParts and matched by index later, so the controller
    // must have collected its parts before this runs.
    poses_.clear();
    if (!ragdoll) return;
    for (const auto& part : ragdoll->regdollParts) {
        poses_.push_back({part->transform().localPosition(), part->transform().localRotation()});
    }
}

void RangeTarget::Update() {
    if (!standing_ || !health) return;
    const float now = health->GET_CURRENT_HEALTH();
    if (now <= 0.0f) {
        Fall();
    } else if (now < lastHealth_ && ragdoll && ragdoll->regdollRigRoot) {
        engine::Transform& rig = *ragdoll->regdollRigRoot;
        // Stopping the old squash and restoring full scale first keeps quick hits from building on
        // a half-squashed body.
        engine::Tween::Kill(rig);
        rig.SetLocalScale(engine::Vec3{1.0f});
        engine::Tween::Scale(rig, engine::Vec3{1.12f, 0.9f, 1.12f}, 0.06f)
            .SetLoops(2, engine::LoopType::kYoyo);
    }
    lastHealth_ = now;
}

void RangeTarget::Fall() {
    standing_ = false;
    if (ragdoll && ragdoll->regdollRigRoot) {
        engine::Tween::Kill(*ragdoll->regdollRigRoot);
        ragdoll->regdollRigRoot->SetLocalScale(engine::Vec3{1.0f});
    }
    if (hitCollider) hitCollider->SetEnabled(false);
    if (ragdoll) {
        // Has to come before the push, because a kinematic body does not react to forces.
        ragdoll->TurnOnRegdoll();
        const engine::Vec3 push = transform().TransformDirection(fallPush);
        for (const auto& body : ragdoll->rigs) {
            if (body) body->AddForce(push, engine::ForceMode::kImpulse);
        }
    }
    Invoke("StandUp", standUpDelay, [this] { StandUp(); });
}

void RangeTarget::StandUp() {
    if (ragdoll) {
        // The parts are made kinematic first, so physics does not pull them out of the restored
        // poses.
        ragdoll->TurnOffRegdoll();
        for (std::size_t i = 0; i < poses_.size() && i < ragdoll->regdollParts.size(); ++i) {
            if (const auto& part = ragdoll->regdollParts[i]) {
                part->transform().SetLocalPosition(poses_[i].position);
                part->transform().SetLocalRotation(poses_[i].rotation);
            }
        }
    }
    if (health) {
        health->ResetHealth(health->healthMaxValue, health->impactMaterial);
        health->SetActiveUI(true);
    }
    if (hitCollider) hitCollider->SetEnabled(true);
    // Read after the refill. Left at the old value of zero or below, it would make the next hit
    // pass without a flinch.
    if (health) lastHealth_ = health->GET_CURRENT_HEALTH();
    // Up again with a little hop, so the eye catches it.
    transform().SetLocalScale(engine::Vec3{0.6f});
    engine::Tween::Scale(transform(), 1.0f, 0.35f).SetEase(engine::Ease::kOutBack);
    standing_ = true;
}

}  // namespace game
