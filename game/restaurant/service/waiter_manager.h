#pragma once
// WaiterManager: spawns waiters up to the number unlocked, keeps the opened stations in opening
// order and announces new ones. One per game: a second one removes itself.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class WaiterController;
class WaiterService;

class WaiterManager : public ZorvikBehaviour {
public:
    static inline WaiterManager* instance = nullptr;
    static inline engine::Event<WaiterService*> OnNewServiceActivated;
    static inline engine::Event<WaiterService*> OnServiceDeactivated;  // never published

    static constexpr const char* kFirstWaiterKey = "Unlocking_Waiter_First_Time";

    // Designer-set. The manager outlives scene loads, so it holds the scene's points by handle.
    const engine::Template* waiterPrefab = nullptr;  // pooled
    engine::Ref<engine::GameObject> spawnPointHolder;
    engine::Ref<engine::GameObject> restInPeacePoint;
    std::vector<engine::Ref<engine::GameObject>> trashCans;  // each carries a serving station

    std::vector<engine::Ref<WaiterService>> waiterCarryServices;
    std::vector<engine::Ref<WaiterService>> waiterServeServices;
    std::vector<engine::Ref<WaiterController>> activeWaiter;  // with a pick-up job
    std::vector<engine::Ref<WaiterController>> idleWaiter;
    int totalWaiterInClub = 0;   // allowed
    int currentWaiterCount = 0;  // spawned

    void Create_New_Waiter_If_Unlocked();
    void Open_New_Waiter_Service(WaiterService* waiterService);
    void Make_Waiter_In_Service(WaiterController* waiter);
    void Make_Waiter_Idle(WaiterController* waiter);
    void Unlock_New_Waiter() { totalWaiterInClub += 1; }

    // A scene loaded again: the stations and waiters went with the old one; the new scene's
    // points replace the old ones and its stations open (and unlock waiters) anew.
    void TakeOverSceneFrom(const WaiterManager& newcomer);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Opens every station the built object carries (a table has one per seat).
    void OnRestaurantObjectBuild(RestaurantObject* restaurantObject) override;
};

}  // namespace game
