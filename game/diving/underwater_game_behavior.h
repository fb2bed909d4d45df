#pragma once
// UnderwaterGameBehavior: the base of every dive component. On top of the lifecycle and
// restaurant hubs of ZorvikBehaviour it is subscribed, while enabled, to the dive hub
// (UnderwaterGameManager) and turns its events into overridable handlers; as with the other
// hubs, only the handlers a class overrides are connected, besides the two that keep the caches:
// the dive hub, the dive state and a second copy of the lifecycle state.
//
// An override of a handler calls the base handler first, so the caches stay current.
#include "engine/core/math.h"
#include "game/diving/underwater_game_manager.h"
#include "game/diving/underwater_game_states.h"
#include "game/framework/hub_routes.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class UnderwaterGameBehavior : public ZorvikBehaviour {
public:
    engine::Ref<UnderwaterGameManager> underwaterGameManager;  // set by distribution
    GameState currentGameState = GameState::NONE;
    UnderwaterGameStates currentUnderwaterGameState = UnderwaterGameStates::UnderwaterNone;

    // Called by AddComponent<T>: the base's routes, then the dive hub's for T.
    template <class T>
    void BindClass() {
        ZorvikBehaviour::BindClass<T>();
        diveRoutes_ = &DiveRoutes<T>;
    }

    // (horizontal, vertical, 0) of the restaurant manager's joystick; zero without one.
    engine::Vec3 joystickOutput() const;

    void Awake() override;
    void Start() override;
    // The base's enable step, then the dive hub's events; the hub answers with itself.
    void OnEnable() override;
    void OnDisable() override;
    void OnChangeGameState(GameState gameState) override;

    // --- Dive hub handlers. The first two keep the caches. ---
    virtual void OnSelfDistributionUnderwaterAction(UnderwaterGameManager* manager);
    virtual void FunOnChangeUnderwaterGameState(UnderwaterGameStates u);
    virtual void FunOnUnderwaterNone() {}
    virtual void FunOnTransitionFromRestaurantToDivingState() {}
    virtual void FunOnDivingUpgradeState() {}
    virtual void FunOnTransitionFromDivingToFishingState() {}
    virtual void FunOnFishingStatrtedState() {}
    virtual void FunOnLowOxyzenWarningState() {}
    virtual void FunOnTransitionFromFishingToDivingState() {}
    virtual void FunOnDiveLogSate() {}
    virtual void FunOnTransitionFromDivingToRestaurantState() {}

private:
    template <class T>
    static void DiveRoutes(UnderwaterGameBehavior& behaviour, HubConnections& connections);

    void (*diveRoutes_)(UnderwaterGameBehavior&,
                        HubConnections&) = &DiveRoutes<UnderwaterGameBehavior>;
    HubConnections diveConnections_;
};

template <class T>
void UnderwaterGameBehavior::DiveRoutes(UnderwaterGameBehavior& behaviour,
                                        HubConnections& connections) {
    using U = UnderwaterGameManager;
    HubRouter<UnderwaterGameBehavior, T> route(static_cast<T&>(behaviour), connections);
    route.Always(U::OnSelfDistributionActionUnderwater, &T::OnSelfDistributionUnderwaterAction);
    route.Always(U::OnChangeUnderwaterGameState, &T::FunOnChangeUnderwaterGameState);
    route.IfOverridden(U::OnUnderwaterNone, &T::FunOnUnderwaterNone);
    route.IfOverridden(U::OnTransitionFromRestaurantToDivingState,
                       &T::FunOnTransitionFromRestaurantToDivingState);
    route.IfOverridden(U::OnDivingUpgradeState, &T::FunOnDivingUpgradeState);
    route.IfOverridden(U::OnTransitionFromDivingToFishingState,
                       &T::FunOnTransitionFromDivingToFishingState);
    route.IfOverridden(U::OnFishingStatrtedState, &T::FunOnFishingStatrtedState);
    route.IfOverridden(U::OnLowOxyzenWarningState, &T::FunOnLowOxyzenWarningState);
    route.IfOverridden(U::OnTransitionFromFishingToDivingState,
                       &T::FunOnTransitionFromFishingToDivingState);
    route.IfOverridden(U::OnDiveLogSate, &T::FunOnDiveLogSate);
    route.IfOverridden(U::OnTransitionFromDivingToRestaurantState,
                       &T::FunOnTransitionFromDivingToRestaurantState);
    // An enabled hub hands itself to every dive component, this one included.
    U::OnAddAUnderwaterScript.Publish();
}

}  // namespace game
