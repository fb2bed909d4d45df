/*
 * Connects a dive component to the dive hub while it is enabled and caches what the hub reports.
 * OnEnable runs the route function that BindClass chose for the concrete class, so binding must
 * come before enabling, or only the base's own routes are connected. Derived classes read the
 * cached dive state instead of asking the hub.
 */
#include "game/diving/underwater_game_behavior.h"

#include "engine/ui/joystick.h"
#include "game/restaurant/floor/game_manager.h"

namespace game {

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
    diveConnections_.DisconnectAll();  // never twice on the same events
    diveRoutes_(*this, diveConnections_);
}

void UnderwaterGameBehavior::OnDisable() {
    ZorvikBehaviour::OnDisable();
    // From here the dive state and the hub reference are no longer updated by hub events, so both
    // may be stale until the component is enabled again.
    diveConnections_.DisconnectAll();
}

void UnderwaterGameBehavior::OnChangeGameState(GameState state) {
    ZorvikBehaviour::OnChangeGameState(state);
    currentGameState = state;
}

void UnderwaterGameBehavior::OnSelfDistributionUnderwaterAction(UnderwaterGameManager* manager) {
    underwaterGameManager = manager;
}

void UnderwaterGameBehavior::FunOnChangeUnderwaterGameState(UnderwaterGameStates u) {
    currentUnderwaterGameState = u;
}

}  // namespace game
