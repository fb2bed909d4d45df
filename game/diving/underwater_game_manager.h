#pragma once
// UnderwaterGameManager: the dive hub, one per level scene. It holds the current dive state,
// applies requested changes on a later frame, and publishes one static event per state, then
// OnChangeUnderwaterGameState. Every frame it hands itself to every dive component.
//
// A request is taken once: asking for the state that is current or already on its way does
// nothing, and a change is applied only from the state it follows in a dive, so a button
// pressed twice or two reasons to surface run each state's handlers once.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "game/diving/underwater_game_states.h"
#include "game/framework/constant_manager.h"
#include "game/framework/self_hand_out.h"

namespace game {

class UnderwaterGameManager : public engine::Behaviour {
public:
    static constexpr int ExecutionOrder() { return ConstantManager::ZorvikManagerOrder; }

    UnderwaterGameStates currentUnderwaterGameState = UnderwaterGameStates::UnderwaterNone;

    // --- The dive hub. Subscribers run in subscription order, inside the publishing call.
    static inline engine::Event<> OnAddAUnderwaterScript;
    static inline engine::Event<UnderwaterGameManager*> OnSelfDistributionActionUnderwater;
    static inline engine::Event<UnderwaterGameStates> OnChangeUnderwaterGameState;
    static inline engine::Event<> OnUnderwaterNone;
    static inline engine::Event<> OnTransitionFromRestaurantToDivingState;
    static inline engine::Event<> OnDivingUpgradeState;
    static inline engine::Event<> OnTransitionFromDivingToFishingState;
    static inline engine::Event<> OnFishingStatrtedState;
    static inline engine::Event<> OnLowOxyzenWarningState;
    static inline engine::Event<> OnTransitionFromFishingToDivingState;
    static inline engine::Event<> OnDiveLogSate;
    static inline engine::Event<> OnTransitionFromDivingToRestaurantState;

    // Answers OnAddAUnderwaterScript while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // Requests UnderwaterNone, the state every level scene begins in.
    void Start() override;
    void Update() override;

    // Applied after `delay` seconds of game time, and never inside this call (0 means the next
    // frame). Returns false for a request that will not be taken: the state is current, already
    // requested, or does not follow the state the dive is in when the wait ends (logged then).
    virtual bool ChangeUnderwaterGameState(UnderwaterGameStates u, float delay);
    // Each raises its state's event when it has subscribers, and does nothing else.
    virtual void FunOnUnderwaterNone();
    virtual void FunOnTransitionFromRestaurantToDivingState();
    virtual void FunOnDivingUpgradeState();
    virtual void FunOnTransitionFromDivingToFishingState();
    virtual void FunOnFishingStatrtedState();
    virtual void FunOnLowOxyzenWarningState();
    virtual void FunOnTransitionFromFishingToDivingState();
    virtual void FunOnDiveLogSate();
    virtual void FunOnTransitionFromDivingToRestaurantState();

    // Hands this manager out by OnSelfDistributionActionUnderwater to every component that does
    // not hold it yet.
    void AddNewBehaviorScript();
    // Whether a change to `u` was requested and not applied yet.
    bool IsRequested(UnderwaterGameStates u) const { return requested_[Index(u)]; }

private:
    static std::size_t Index(UnderwaterGameStates u) { return static_cast<std::size_t>(u); }
    engine::Routine ApplyState(UnderwaterGameStates u, float delay);
    void Publish(UnderwaterGameStates u);

    // Publishes OnSelfDistributionActionUnderwater(this) and notes who last did and for whom.
    void Distribute();

    static inline SelfHandOut<UnderwaterGameManager> handOut_{OnSelfDistributionActionUnderwater};

    engine::EventToken addScriptToken_ = 0;
    std::array<bool, 9> requested_{};
    bool anyStateApplied_ = false;  // the scene's first request is taken from nothing
};

}  // namespace game
