#include "game/extras/combat/range_target.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/extras/combat/health.h"
#include "game/extras/combat/regdoll_controller.h"

namespace game {

void RangeTarget::Start() {
    poses_.clear();
    if (!ragdoll) return;
    for (const auto& part : ragdoll->regdollParts) {
        poses_.push_back({part->transform().localPosition(), part->transform().localRotation()});
    }
}

void RangeTarget::Update() {
    if (standing_ && health && health->GET_CURRENT_HEALTH() <= 0.0f) Fall();
}

void RangeTarget::Fall() {
    standing_ = false;
    if (hitCollider) hitCollider->SetEnabled(false);
    if (ragdoll) {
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
    // Up again with a little hop, so the eye catches it.
    transform().SetLocalScale(engine::Vec3{0.6f});
    engine::Tween::Scale(transform(), 1.0f, 0.35f).SetEase(engine::Ease::kOutBack);
    standing_ = true;
}

}  // namespace game
