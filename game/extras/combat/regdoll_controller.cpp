/*
 * Builds matching lists of colliders and bodies from the rig and flips them together between the
 * two modes. Awake gathers the parts, picks a look and, if asked, lets the body fall at once. The
 * switching methods walk the lists by index, so both must stay equal in length and order.
 */
#include "game/extras/combat/regdoll_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

void RegdollController::Awake() {
    ZorvikBehaviour::Awake();
    anim = GetComponent<engine::Animator>();
    // Must run before TurnOnRegdoll, which would find empty lists otherwise.
    SetRegdollParts();
    SetRandomSkin();
    if (activeOnAwake) TurnOnRegdoll();
}

void RegdollController::SetRegdollParts() {
    regdollParts.clear();
    rigs.clear();
    if (!regdollRigRoot) return;
    for (engine::Collider* part :
         regdollRigRoot->gameObject().GetComponentsInChildren<engine::Collider>(true)) {
        auto* body = part->gameObject().GetComponent<engine::Rigidbody>();
        if (!body) continue;
        // Parts start out carried, whatever the scene had set on them.
        part->SetIsTrigger(true);
        body->SetIsKinematic(true);
        regdollParts.push_back(part);
        rigs.push_back(body);
    }
}

void RegdollController::SetRandomSkin() {
    if (skins.empty()) return;
    const int chosen = engine::Random::Range(0, static_cast<int>(skins.size()));
    for (int i = 0; i < static_cast<int>(skins.size()); ++i) {
        // Empty entries still count in the draw; if one is chosen, the rest are hidden and no look
        // shows.
        if (const auto& skin = skins[static_cast<std::size_t>(i)]) skin->SetActive(i == chosen);
    }
}

void RegdollController::TurnOnRegdoll() {
    for (std::size_t i = 0; i < regdollParts.size(); ++i) {
        // A pair is skipped when either half is gone, so a part is not switched halfway.
        if (!regdollParts[i] || !rigs[i]) continue;
        regdollParts[i]->SetIsTrigger(false);
        rigs[i]->SetIsKinematic(false);
    }
}

void RegdollController::TurnOffRegdoll() {
    for (std::size_t i = 0; i < regdollParts.size(); ++i) {
        if (!regdollParts[i] || !rigs[i]) continue;
        regdollParts[i]->SetIsTrigger(true);
        rigs[i]->SetIsKinematic(true);
    }
}

}  // namespace game
