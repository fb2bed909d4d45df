/*
 * Raises the manager's waiter allowance by one at Start, or does nothing without a manager.
 */
#include "game/restaurant/service/waiter_unlocker.h"

#include "game/restaurant/service/waiter_manager.h"

namespace game {

void Waiter_Unlocker::Start() {
    ZorvikBehaviour::Start();
    if (WaiterManager::instance) WaiterManager::instance->totalWaiterInClub += 1;
}

}  // namespace game
