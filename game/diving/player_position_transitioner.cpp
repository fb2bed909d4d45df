/*
 * Moves the diver in one step to a reference pose held by the TransitionsMaster whenever the game
 * enters one of three states. The handlers run their base version first and leave the diver in
 * place if there is no registry.
 */
#include "game/diving/player_position_transitioner.h"

#include "engine/core/transform.h"
#include "game/diving/transitions_master.h"

namespace game {

// Copies world position and rotation but not scale; a pose not set in the scene changes nothing.
void PlayerPositionTransitioner::SnapTo(const engine::Transform* pose) {
    if (!pose) return;
    transform().SetPosition(pose->position());
    transform().SetRotation(pose->rotation());
}

void PlayerPositionTransitioner::FunOnDivingUpgradeState() {
    UnderwaterGameBehavior::FunOnDivingUpgradeState();
    if (TransitionsMaster* t = TransitionsMaster::instance.Get())
        SnapTo(t->playerTransformRefOnBoat);
}

void PlayerPositionTransitioner::FunOnFishingStatrtedState() {
    UnderwaterGameBehavior::FunOnFishingStatrtedState();
    if (TransitionsMaster* t = TransitionsMaster::instance.Get()) {
        SnapTo(t->playerTransformRefUnderwater);
    }
}

void PlayerPositionTransitioner::FunOnDiveLogSate() {
    UnderwaterGameBehavior::FunOnDiveLogSate();
    if (TransitionsMaster* t = TransitionsMaster::instance.Get())
        SnapTo(t->playerTransformRefOnBoat);
}

}  // namespace game
