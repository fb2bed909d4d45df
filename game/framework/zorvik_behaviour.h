#pragma once
// ZorvikBehaviour: the base of the game's components. While enabled it is subscribed to the
// lifecycle hub (ZorvikManager) and the restaurant hub (GameManager) and turns every event into
// a call of an overridable handler that does nothing by default. It also caches the manager, its
// save record and the lifecycle state, so components read them without searching.
//
// An override of a handler calls the base handler first, so the caches stay current.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/framework/constant_manager.h"
#include "game/framework/framework_enums.h"
#include "game/framework/gameplay_data.h"
#include "game/framework/recipe_data.h"

namespace game {

class ZorvikManager;
class ZorvikTools;
class GameManager;
// Restaurant components carried by the restaurant hub's events.
class CustomerController;
class CustomerService;
class Kitchen_Controller;
class ObjectBuilder;
class RestaurantObject;

class ZorvikBehaviour : public engine::Behaviour {
public:
    static constexpr int ExecutionOrder() { return ConstantManager::ZorvikBehaviourOrder; }

    engine::Ref<ZorvikManager> gameManager;      // the manager that last distributed itself
    engine::Ref<game::ZorvikTools> ZorvikTools;  // cached at activation
    std::shared_ptr<GameplayData> gameplayData;  // gameManager's record, cached at distribution
    GameState gameState = GameState::NONE;       // updated on every published state change
    engine::Ref<GameManager> gm;  // gameManager as the restaurant manager; empty for the boot one

    ZorvikBehaviour() = default;
    // Leaves the hubs even if a subclass's disable step forgot to, so no handler outlives it.
    ~ZorvikBehaviour() override { Unsubscribe(); }

    // Activation: caches the locator. A subclass that overrides it calls it first.
    void Awake() override;
    void Start() override {}
    // Subscribes to both hubs (and publishes OnAddZorvikBehaviour); OnDisable undoes it.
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
    void Subscribe();
    void Unsubscribe();

    bool registeredForInput = false;
    // One entry per subscription of the last enable step, undone by the disable step.
    std::vector<std::function<void()>> unsubscribers_;
};

}  // namespace game
