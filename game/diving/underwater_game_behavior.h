#pragma once
// UnderwaterGameBehavior: the base of every dive component. On top of the lifecycle and
// restaurant hubs of ZorvikBehaviour it is subscribed, while enabled, to the dive hub
// (UnderwaterGameManager) and turns each of its events into an overridable handler. It caches
// the dive hub, the dive state and a second copy of the lifecycle state.
//
// An override of a handler calls the base handler first, so the caches stay current.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "game/diving/underwater_game_states.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class UnderwaterGameManager;

class UnderwaterGameBehavior : public ZorvikBehaviour {
public:
    engine::Ref<UnderwaterGameManager> underwaterGameManager;  // set by distribution
    GameState currentGameState = GameState::NONE;
    UnderwaterGameStates currentUnderwaterGameState = UnderwaterGameStates::UnderwaterNone;

    ~UnderwaterGameBehavior() override { Unsubscribe(); }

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
    void Subscribe();
    void Unsubscribe();

    std::vector<std::function<void()>> unsubscribers_;
};

}  // namespace game
