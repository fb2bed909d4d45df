#pragma once
// ZorvikBehaviour: the base of the game's components. While enabled it is subscribed to the
// lifecycle hub (ZorvikManager) and the restaurant hub (GameManager) and turns their events into
// calls of overridable handlers that do nothing by default. Only the handlers a class overrides
// are connected (hub_routes.h), besides the three that keep the caches: the manager, its save
// record and the lifecycle state, which components read without searching.
//
// An override of a handler calls the base handler first, so the caches stay current.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/framework/constant_manager.h"
#include "game/framework/framework_enums.h"
#include "game/framework/gameplay_data.h"
#include "game/framework/hub_routes.h"
#include "game/framework/recipe_data.h"
#include "game/framework/restaurant_hub.h"
#include "game/framework/zorvik_manager.h"

namespace game {

class ZorvikTools;
class GameManager;

class ZorvikBehaviour : public engine::Behaviour {
public:
    static constexpr int ExecutionOrder() { return ConstantManager::ZorvikBehaviourOrder; }

    engine::Ref<ZorvikManager> gameManager;      // the manager that last distributed itself
    engine::Ref<game::ZorvikTools> ZorvikTools;  // cached at activation
    std::shared_ptr<GameplayData> gameplayData;  // gameManager's record, cached at distribution
    GameState gameState = GameState::NONE;       // updated on every published state change
    engine::Ref<GameManager> gm;  // gameManager as the restaurant manager; empty for the boot one

    ZorvikBehaviour() = default;

    // Called by AddComponent<T> with the concrete class: finds the handlers T overrides.
    template <class T>
    void BindClass() {
        routes_ = &Routes<T>;
    }

    // Activation: caches the locator. A subclass that overrides it calls it first.
    void Awake() override;
    void Start() override {}
    // Joins both hubs (and publishes OnAddZorvikBehaviour); OnDisable undoes it.
    void OnEnable() override;
    void OnDisable() override;

    // --- Restaurant hub handlers. ---
    virtual void OnTakenCustomerService(CustomerController* customerController,
                                        CustomerService* customerService);
    virtual void OnTimeForTransitioningIntoVevoDizoState() {}
    virtual void OnBoatToRestaurant() {}
    virtual void OnReataurantToBoat() {}
    virtual void OnConsummingRecipe(const Recipe_Data& recipe_Data);
    virtual void OnKitchenRelease(Kitchen_Controller* kitchenController);
    virtual void OnKitchenAssign(Kitchen_Controller* kitchenController, Kitchen_Data& data);
    virtual void OnRestaurantMenuOpen(Kitchen_Controller* kitchen_Controller);
    virtual void OnRestaurantObjectBuild(RestaurantObject* restaurantObject);
    virtual void OnCompleteABuilder(ObjectBuilder* objectBuilder);
    virtual void OnVevoDizoEnter() {}
    virtual void OnRestaurantEnter() {}

    // --- Gestures (only after Registar_For_Input_Callback). ---
    virtual void OnTapStart(engine::Vec3 tapOnWorldSpace);
    virtual void OnTapAndHold(engine::Vec3 tapOnWorldSpace);
    virtual void OnTapEnd(engine::Vec3 tapOnWorldSpace);
    virtual void OnSingleTap(engine::Vec3 tapOnWorldSpace);
    virtual void OnDrag(engine::Vec3 dragAmount);
    virtual void OnSwipeUp() {}
    virtual void OnSwipeDown() {}
    virtual void OnSwipeLeft() {}
    virtual void OnSwipeRight() {}
    virtual void OnZoom(float zoomDelta);

    // --- Lifecycle hub handlers. The first, second and fourth keep the caches. ---
    virtual void OnSelfDistributionAction(ZorvikManager* zorvikManager);
    virtual void OnChangeGameState(GameState gameState);
    virtual void OnIncompleteTask() {}
    virtual void OnNone() {}
    virtual void OnGameDataLoad();
    virtual void OnGameInitializing() {}
    virtual void OnGameStart() {}
    virtual void OnGameOver() {}
    virtual void OnPauseGamePlay() {}
    virtual void OnUnPauseGamePlay() {}
    virtual void OnCompleteTask() {}

    // Opts in to gesture events; effective only before the enable step (call it from Awake).
    void Registar_For_Input_Callback() { registeredForInput = true; }
    void ProccessInputTapping(KV_TappingType inputType, engine::Vec3 tapOnWorldSpace);
    void ProcessInputSwipping(KV_SwippingType swippingType);
    void ProcessInputZooming(float zoom);
    // Asks the manager to save the record.
    void SaveGame();

private:
    // The subscriptions of the enable step, in the hubs' routing order. The lifecycle hub's
    // first: its OnAddZorvikBehaviour comes in between, so the manager distributes itself
    // before the restaurant hub's events are joined.
    template <class T>
    static void Routes(ZorvikBehaviour& behaviour, HubConnections& connections);

    bool registeredForInput = false;
    void (*routes_)(ZorvikBehaviour&, HubConnections&) = &Routes<ZorvikBehaviour>;
    // Undone by the disable step, and on destruction if a subclass's disable step forgot to.
    HubConnections connections_;
};

template <class T>
void ZorvikBehaviour::Routes(ZorvikBehaviour& behaviour, HubConnections& connections) {
    using M = ZorvikManager;
    using R = RestaurantHub;
    T& self = static_cast<T&>(behaviour);
    HubRouter<ZorvikBehaviour, T> route(self, connections);
    route.Always(M::OnSelfDistributionAction, &T::OnSelfDistributionAction);
    route.IfOverridden(M::OnNone, &T::OnNone);
    route.Always(M::OnGameDataLoad, &T::OnGameDataLoad);
    route.IfOverridden(M::OnGameInitialize, &T::OnGameInitializing);
    route.IfOverridden(M::OnGameStart, &T::OnGameStart);
    route.IfOverridden(M::OnGameOver, &T::OnGameOver);
    route.IfOverridden(M::OnPauseGamePlay, &T::OnPauseGamePlay);
    route.IfOverridden(M::OnUnPauseGamePlay, &T::OnUnPauseGamePlay);
    route.Always(M::OnChangeGameState, &T::OnChangeGameState);
    route.IfOverridden(M::OnCompleteTask, &T::OnCompleteTask);
    route.IfOverridden(M::OnIncompleteTask, &T::OnIncompleteTask);
    if (behaviour.registeredForInput) {
        route.Always(M::OnTap, &T::ProccessInputTapping);
        route.Always(M::OnDrag, &T::OnDrag);
        route.Always(M::OnSwip, &T::ProcessInputSwipping);
        route.Always(M::OnZoom, &T::ProcessInputZooming);
    }
    // The current manager answers with OnSelfDistributionAction, so a behaviour enabled after
    // the data was loaded has the manager, the record and the state before its first frame.
    M::OnAddZorvikBehaviour.Publish();
    route.IfOverridden(R::OnRestaurantEnter, &T::OnRestaurantEnter);
    route.IfOverridden(R::OnVevoDizoEnter, &T::OnVevoDizoEnter);
    route.IfOverridden(R::OnRestaurantMenuOpen, &T::OnRestaurantMenuOpen);
    route.IfOverridden(R::OnKitchenAssign, &T::OnKitchenAssign);
    route.IfOverridden(R::OnKitchenRelease, &T::OnKitchenRelease);
    route.IfOverridden(R::OnConsummingRecipe, &T::OnConsummingRecipe);
    route.IfOverridden(R::OnReataurantToBoat, &T::OnReataurantToBoat);
    route.IfOverridden(R::OnBoatToRestaurant, &T::OnBoatToRestaurant);
    route.IfOverridden(R::OnTakenCustomerService, &T::OnTakenCustomerService);
    route.IfOverridden(R::OnTimeForTransitioningIntoVevoDizoState,
                       &T::OnTimeForTransitioningIntoVevoDizoState);
    route.IfOverridden(R::OnCompleteObjectBuilder, &T::OnCompleteABuilder);
    route.IfOverridden(R::OnRestaurantObjectBuild, &T::OnRestaurantObjectBuild);
}

}  // namespace game
