/*
 * Remembers the first player to step into the trigger, ignores others meanwhile, and forgets it
 * only when that same object leaves.
 */
#include "game/restaurant/service/cash_counter.h"

#include "engine/physics/collider.h"

namespace game {

void CashCounter::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer() != ConstantManager::LAYER_PLAYER || counterManager) return;
    counterManager = &other.gameObject();
}

void CashCounter::OnTriggerExit(engine::Collider& other) {
    if (counterManager.Get() == &other.gameObject()) counterManager.Reset();
}

}  // namespace game
