/*
 * Sets off the payment animation whenever a collider on the customer layer enters the trigger, but
 * only once play has started.
 */
#include "game/restaurant/service/cashier.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace game {

void Cashier::OnTriggerEnter(engine::Collider& other) {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    if (other.gameObject().layer() == ConstantManager::LAYER_CUSTOMER && anim) {
        anim->SetTrigger("Recive_Payment");
    }
}

}  // namespace game
