#pragma once
// WaiterController: one hired waiter. It walks to the next pick-up station in turn, takes an item
// into its hands, carries it to a serving station of the same kind that takes it, and now and
// then, after having served, rests at the rest spot.
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/framework/zorvik_behaviour.h"
#include "game/restaurant/service/character_walk.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

class Storage;
class WaiterService;

class WaiterController : public ZorvikBehaviour {
public:
    engine::Transform* vfx = nullptr;            // the model, turned the way it walks
    engine::Transform* storageHolder = nullptr;  // parent of carried items and their markers
    const engine::Template* placeHolderPrefab = nullptr;  // pooled landing marker
    engine::AnimationCurve animationCurve;                // height profile of the pick-up arc
    Storage* storage = nullptr;                           // the hands
    engine::Ref<Storage> inputStorage;                    // where it puts items now
    engine::Ref<Storage> outputStorage;                   // where it takes items from now
    engine::Ref<WaiterService> currentWaiterService;
    std::vector<engine::Ref<WaiterService>> waiterCarryServices;
    std::vector<engine::Ref<WaiterService>> waiterServeServices;
    engine::NavMeshAgent* navMeshAgent = nullptr;
    engine::Animator* anim = nullptr;
    engine::Vec3 lastPosition{0.0f};
    bool in_Service = false;
    bool isRestInPeaceMode = false;  // on the way to, or at, the rest spot
    bool isTakingRest = false;
    bool serveAtLeastOne = false;  // put at least one item since the last rest
    int totalCarry = 0;
    int nextCarry_Serving_Point_Index = -1;
    float maximumRestingTime = 5.0f;
    float inputTransitionTime = 0.25f;   // pause after putting an item
    float outputTransitionTime = 0.25f;  // pause after taking an item
    float maximumWaitingTime = 5.0f;     // wait at an exhausted pick-up station
    float currentWaitingTime = 0.0f;
    float transitionTimeGap = 0.25f;  // the running pause

    void Get_Next_Carrying_Point();
    void Get_Corresponding_Serving_Point();
    void Go_To_Rest_In_Peace();
    void OnNewServiceActivated(WaiterService* waiterService);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void AtCarryingStation();
    void AtServingStation();
    void TakeOneItem();
    void PutOneItem();
    void GoDumpInTrash();
    // No station can be worked now: rest, and look again afterwards.
    void RestAndRetry();
    bool IsTrash(const WaiterService* service) const;
    // A seat another waiter already carries a dish to: two would race, and one dish would go
    // to the trash.
    bool AnotherWaiterServes(const WaiterService* station) const;
    engine::GameObject* CarriedTop() const;

    engine::EventToken serviceToken_ = 0;
    Arrival arrival_;
};

}  // namespace game
