/*
 * Spawns waiters up to the staff limit, keeps the open stations and files each waiter as active or
 * idle. A finished building brings its stations in through OnRestaurantObjectBuild; the first
 * pick-up station lets Update begin hiring. Stations are stored in the lists and also published,
 * because waiters keep copies of their own. Waiters then report back through
 * Make_Waiter_In_Service and Make_Waiter_Idle.
 */
#include "game/restaurant/service/waiter_manager.h"

#include <algorithm>

#include "game/framework/pool_manager.h"
#include "game/framework/scene_singleton.h"
#include "game/framework/stored_settings.h"
#include "game/framework/zorvik_tools.h"
#include "game/restaurant/floor/restaurant_object.h"
#include "game/restaurant/floor/unlock_controller.h"
#include "game/restaurant/service/waiter_controller.h"
#include "game/restaurant/service/waiter_service.h"

namespace game {

namespace {

bool MoveBetween(std::vector<engine::Ref<WaiterController>>& from,
                 std::vector<engine::Ref<WaiterController>>& to, WaiterController* waiter) {
    auto it =
        std::find_if(from.begin(), from.end(), [&](const auto& w) { return w.Get() == waiter; });
    // A waiter not in the source list is not added to the other, so repeating a call changes
    // nothing and leaves no duplicate.
    if (it == from.end()) return false;
    from.erase(it);
    to.emplace_back(waiter);
    return true;
}

}  // namespace

void WaiterManager::Awake() {
    ZorvikBehaviour::Awake();
    ClaimSceneSingleton(instance, *this);
}

// Takes the newcomer's scene objects and forgets the old stations and waiters. With the count back
// at 0, hiring starts over once a pick-up station opens.
void WaiterManager::TakeOverSceneFrom(const WaiterManager& newcomer) {
    waiterPrefab = newcomer.waiterPrefab;
    spawnPointHolder = newcomer.spawnPointHolder;
    restInPeacePoint = newcomer.restInPeacePoint;
    trashCans = newcomer.trashCans;
    waiterCarryServices.clear();
    waiterServeServices.clear();
    activeWaiter.clear();
    idleWaiter.clear();
    totalWaiterInClub = newcomer.totalWaiterInClub;
    currentWaiterCount = 0;
}

void WaiterManager::OnDestroy() {
    ReleaseSceneSingleton(instance, *this);
}

void WaiterManager::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    Create_New_Waiter_If_Unlocked();
}

void WaiterManager::Create_New_Waiter_If_Unlocked() {
    // Without a pick-up station a waiter would have no work. One is hired per call, so a limit of
    // 3 is reached over three updates.
    if (waiterCarryServices.empty() || currentWaiterCount >= totalWaiterInClub) return;
    engine::GameObject* holder = spawnPointHolder.Get();
    if (!holder || !waiterPrefab) return;
    currentWaiterCount += 1;
    engine::GameObject* waiter = ZorvikTools::Instance()->poolManager->Instantiate(
        *waiterPrefab, holder->transform().position(), engine::Quat{1.0f, 0.0f, 0.0f, 0.0f},
        nullptr);
    // Starts as idle; choosing its first pick-up station moves it to the active list.
    idleWaiter.emplace_back(waiter->GetComponent<WaiterController>());
    // With nothing stored this reads true, so the camera is sent to the very first waiter and,
    // once false is stored, not to later ones.
    if (StoredSettings::GetBool(kFirstWaiterKey, true)) {
        StoredSettings::SetBool(kFirstWaiterKey, false);
        if (UnlockController::instance)
            UnlockController::instance->Camera_Focus(&waiter->transform());
    }
}

void WaiterManager::Open_New_Waiter_Service(WaiterService* waiterService) {
    if (waiterService->Waiter_Job_Type == Waiter_Job_Type::CARRYING_JOB) {
        waiterCarryServices.emplace_back(waiterService);
    } else {
        waiterServeServices.emplace_back(waiterService);
    }
    // Waiters already enabled learn of the station here; those enabled later copy it from the
    // lists above.
    OnNewServiceActivated.Publish(waiterService);
}

void WaiterManager::Make_Waiter_In_Service(WaiterController* waiter) {
    MoveBetween(idleWaiter, activeWaiter, waiter);
}

void WaiterManager::Make_Waiter_Idle(WaiterController* waiter) {
    MoveBetween(activeWaiter, idleWaiter, waiter);
}

void WaiterManager::OnRestaurantObjectBuild(RestaurantObject* restaurantObject) {
    ZorvikBehaviour::OnRestaurantObjectBuild(restaurantObject);
    // Inactive stations are included, since a seat's station stays hidden until a customer orders;
    // waiters test whether it is active before they use it.
    for (WaiterService* service :
         restaurantObject->gameObject().GetComponentsInChildren<WaiterService>(true)) {
        Open_New_Waiter_Service(service);
    }
}

}  // namespace game
