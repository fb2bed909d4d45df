#include "game/diving/underwater_game_behavior.h"

#include "engine/ui/joystick.h"
#include "game/diving/underwater_game_manager.h"
#include "game/restaurant/floor/game_manager.h"

namespace game {

namespace {
template <class... Args, class Handler>
std::function<void()> Connect(engine::Event<Args...>& event, Handler handler) {
    const engine::EventToken token = event.Subscribe(std::move(handler));
    return [&event, token] { event.Unsubscribe(token); };
}
}  // namespace

engine::Vec3 UnderwaterGameBehavior::joystickOutput() const {
    const engine::Joystick* stick = gm ? gm->joystick.Get() : nullptr;
    if (!stick) return engine::Vec3{0.0f};
    return engine::Vec3{stick->Horizontal(), stick->Vertical(), 0.0f};
}

void UnderwaterGameBehavior::Awake() {
    ZorvikBehaviour::Awake();
}

void UnderwaterGameBehavior::Start() {
    ZorvikBehaviour::Start();
}

void UnderwaterGameBehavior::OnEnable() {
    ZorvikBehaviour::OnEnable();
    Subscribe();
}

void UnderwaterGameBehavior::OnDisable() {
    ZorvikBehaviour::OnDisable();
    Unsubscribe();
}

void UnderwaterGameBehavior::OnChangeGameState(GameState state) {
    ZorvikBehaviour::OnChangeGameState(state);
    currentGameState = state;
}

void UnderwaterGameBehavior::Subscribe() {
    Unsubscribe();
    using U = UnderwaterGameManager;
    auto& u = unsubscribers_;
    u.push_back(Connect(U::OnSelfDistributionActionUnderwater, [this](UnderwaterGameManager* m) {
        OnSelfDistributionUnderwaterAction(m);
    }));
    u.push_back(Connect(U::OnChangeUnderwaterGameState,
                        [this](UnderwaterGameStates s) { FunOnChangeUnderwaterGameState(s); }));
    u.push_back(Connect(U::OnUnderwaterNone, [this] { FunOnUnderwaterNone(); }));
    u.push_back(Connect(U::OnTransitionFromRestaurantToDivingState,
                        [this] { FunOnTransitionFromRestaurantToDivingState(); }));
    u.push_back(Connect(U::OnDivingUpgradeState, [this] { FunOnDivingUpgradeState(); }));
    u.push_back(Connect(U::OnTransitionFromDivingToFishingState,
                        [this] { FunOnTransitionFromDivingToFishingState(); }));
    u.push_back(Connect(U::OnFishingStatrtedState, [this] { FunOnFishingStatrtedState(); }));
    u.push_back(Connect(U::OnLowOxyzenWarningState, [this] { FunOnLowOxyzenWarningState(); }));
    u.push_back(Connect(U::OnTransitionFromFishingToDivingState,
                        [this] { FunOnTransitionFromFishingToDivingState(); }));
    u.push_back(Connect(U::OnDiveLogSate, [this] { FunOnDiveLogSate(); }));
    u.push_back(Connect(U::OnTransitionFromDivingToRestaurantState,
                        [this] { FunOnTransitionFromDivingToRestaurantState(); }));
    // An enabled hub hands itself to every dive component, this one included.
    U::OnAddAUnderwaterScript.Publish();
}

void UnderwaterGameBehavior::Unsubscribe() {
    for (auto& undo : unsubscribers_) undo();
    unsubscribers_.clear();
}

void UnderwaterGameBehavior::OnSelfDistributionUnderwaterAction(UnderwaterGameManager* manager) {
    underwaterGameManager = manager;
}

void UnderwaterGameBehavior::FunOnChangeUnderwaterGameState(UnderwaterGameStates u) {
    currentUnderwaterGameState = u;
}

}  // namespace game
