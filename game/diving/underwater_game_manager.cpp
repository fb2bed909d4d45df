/*
 * Moves a dive from one state to the next and tells subscribers about it. A request passes quick
 * checks in ChangeUnderwaterGameState, waits inside the ApplyState routine, and is tested against
 * the order of a dive when the wait ends. If it still fits, the current state is updated and the
 * events go out. The flags in requested_ link the two halves: set when a routine starts, dropped
 * when its wait is over or the manager is disabled.
 */
#include "game/diving/underwater_game_manager.h"

#include "engine/core/log.h"

namespace game {

void UnderwaterGameManager::OnEnable() {
    addScriptToken_ = OnAddAUnderwaterScript.Subscribe([this] { AddNewBehaviorScript(); });
}

void UnderwaterGameManager::OnDisable() {
    OnAddAUnderwaterScript.Unsubscribe(addScriptToken_);
    requested_.fill(false);  // their routines stop with the manager
}

void UnderwaterGameManager::Start() {
    ChangeUnderwaterGameState(UnderwaterGameStates::UnderwaterNone, 0.0f);
}

void UnderwaterGameManager::Update() {
    // Handing itself out again to the components that hold it already would change nothing.
    if (!handOut_.AllHold(this)) Distribute();
}

void UnderwaterGameManager::AddNewBehaviorScript() {
    handOut_.ToNewcomers(this);
}

void UnderwaterGameManager::Distribute() {
    handOut_.ToAll(this);
}

bool UnderwaterGameManager::ChangeUnderwaterGameState(UnderwaterGameStates u, float delay) {
    // The cast to an unsigned index turns a negative value into a huge one, so this single test
    // covers both ends. It must come before requested_ is indexed.
    if (Index(u) >= requested_.size()) return false;
    if (requested_[Index(u)]) return false;
    // Without anyStateApplied_ the request from Start would be refused, because the field already
    // holds UnderwaterNone before anything was published.
    if (anyStateApplied_ && currentUnderwaterGameState == u) return false;
    if (!StartRoutine(ApplyState(u, delay))) return false;
    requested_[Index(u)] = true;
    return true;
}

// Several different states may wait at once, and the order in which their waits end decides. While
// fishing (4), a warning (5) due in 1 s and surfacing (6) due in 2 s are both applied; with the
// delays swapped, 5 is refused because 6 is current by then.
engine::Routine UnderwaterGameManager::ApplyState(UnderwaterGameStates u, float delay) {
    if (delay > 0.0f) {
        co_await engine::Seconds{delay};
    } else {
        co_await engine::NextFrame{};
    }
    // Dropped before the order check, so a refused state can be requested again later.
    requested_[Index(u)] = false;
    if (anyStateApplied_ && !IsUnderwaterStateChangeAllowed(currentUnderwaterGameState, u)) {
        engine::Log::Info("Dive state " + UnderwaterGameStatesName(u) + " not taken from " +
                          UnderwaterGameStatesName(currentUnderwaterGameState));
        co_return;
    }
    anyStateApplied_ = true;
    // Set before publishing, so handlers read the new state and can request the one that follows
    // it.
    currentUnderwaterGameState = u;
    Publish(u);
    OnChangeUnderwaterGameState.Publish(u);
}

void UnderwaterGameManager::Publish(UnderwaterGameStates u) {
    using S = UnderwaterGameStates;
    // No default is needed: values outside the enumeration were turned away before the routine
    // started.
    switch (u) {
        case S::UnderwaterNone:
            return FunOnUnderwaterNone();
        case S::TransitionFromRestaurantToDivingState:
            return FunOnTransitionFromRestaurantToDivingState();
        case S::DivingUpgradeState:
            return FunOnDivingUpgradeState();
        case S::TransitionFromDivingToFishingState:
            return FunOnTransitionFromDivingToFishingState();
        case S::FishingStatrtedState:
            return FunOnFishingStatrtedState();
        case S::LowOxyzenWarningState:
            return FunOnLowOxyzenWarningState();
        case S::TransitionFromFishingToDivingState:
            return FunOnTransitionFromFishingToDivingState();
        case S::DiveLogSate:
            return FunOnDiveLogSate();
        case S::TransitionFromDivingToRestaurantState:
            return FunOnTransitionFromDivingToRestaurantState();
    }
}

// Virtual, like its siblings below: an override that does not call the base version keeps the
// event from being raised.
void UnderwaterGameManager::FunOnUnderwaterNone() {
    OnUnderwaterNone.Publish();
}
void UnderwaterGameManager::FunOnTransitionFromRestaurantToDivingState() {
    OnTransitionFromRestaurantToDivingState.Publish();
}
void UnderwaterGameManager::FunOnDivingUpgradeState() {
    OnDivingUpgradeState.Publish();
}
void UnderwaterGameManager::FunOnTransitionFromDivingToFishingState() {
    OnTransitionFromDivingToFishingState.Publish();
}
void UnderwaterGameManager::FunOnFishingStatrtedState() {
    OnFishingStatrtedState.Publish();
}
void UnderwaterGameManager::FunOnLowOxyzenWarningState() {
    OnLowOxyzenWarningState.Publish();
}
void UnderwaterGameManager::FunOnTransitionFromFishingToDivingState() {
    OnTransitionFromFishingToDivingState.Publish();
}
void UnderwaterGameManager::FunOnDiveLogSate() {
    OnDiveLogSate.Publish();
}
void UnderwaterGameManager::FunOnTransitionFromDivingToRestaurantState() {
    OnTransitionFromDivingToRestaurantState.Publish();
}

}  // namespace game
