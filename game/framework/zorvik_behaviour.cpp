/*
 * Ties a component to the hub events for as long as it is enabled and keeps its cached manager,
 * record and state current. OnEnable runs the routing function picked by BindClass; partway
 * through, that function announces the newcomer, and a listening manager answers through
 * OnSelfDistributionAction. Gesture events arrive at the Process methods, which pass each one to a
 * single handler.
 */
#include "game/framework/zorvik_behaviour.h"

#include "game/framework/zorvik_manager.h"
#include "game/framework/zorvik_tools.h"

namespace game {

void ZorvikBehaviour::Awake() {
    // The field hides the class of the same name, but a name before :: is looked up as a type, so
    // the right side still means the class.
    ZorvikTools = ZorvikTools::Instance();
}

void ZorvikBehaviour::OnEnable() {
    connections_.DisconnectAll();  // never twice on the same events
    // Handlers can already run inside this call, so whatever an override relies on must be ready
    // before it.
    routes_(*this, connections_);
}

void ZorvikBehaviour::OnDisable() {
    connections_.DisconnectAll();
}

void ZorvikBehaviour::OnTakenCustomerService(CustomerController*, CustomerService*) {}
void ZorvikBehaviour::OnConsummingRecipe(const Recipe_Data&) {}
void ZorvikBehaviour::OnKitchenRelease(Kitchen_Controller*) {}
void ZorvikBehaviour::OnKitchenAssign(Kitchen_Controller*, Kitchen_Data&) {}
void ZorvikBehaviour::OnRestaurantMenuOpen(Kitchen_Controller*) {}
void ZorvikBehaviour::OnRestaurantObjectBuild(RestaurantObject*) {}
void ZorvikBehaviour::OnCompleteABuilder(ObjectBuilder*) {}
void ZorvikBehaviour::OnTapStart(engine::Vec3) {}
void ZorvikBehaviour::OnTapAndHold(engine::Vec3) {}
void ZorvikBehaviour::OnTapEnd(engine::Vec3) {}
void ZorvikBehaviour::OnSingleTap(engine::Vec3) {}
void ZorvikBehaviour::OnDrag(engine::Vec3) {}
void ZorvikBehaviour::OnZoom(float) {}

// The manager must not be null. The record is shared, not copied: a change made through it is seen
// by the manager too.
void ZorvikBehaviour::OnSelfDistributionAction(ZorvikManager* zorvikManager) {
    gameManager = zorvikManager;
    gm = zorvikManager->AsGameManager();
    gameplayData = zorvikManager->gameplayData;
    gameState = zorvikManager->gameState;
}

void ZorvikBehaviour::OnChangeGameState(GameState state) {
    gameState = state;
}

void ZorvikBehaviour::OnGameDataLoad() {
    // Worked out again from the cached manager; gm ends empty if no manager has distributed itself
    // yet.
    gm = gameManager ? gameManager->AsGameManager() : engine::Ref<GameManager>{};
}

void ZorvikBehaviour::ProccessInputTapping(KV_TappingType inputType, engine::Vec3 tapOnWorldSpace) {
    switch (inputType) {
        case KV_TappingType::TAP_START:
            OnTapStart(tapOnWorldSpace);
            break;
        case KV_TappingType::TAP_END:
            OnTapEnd(tapOnWorldSpace);
            break;
        case KV_TappingType::SINGLE_TAP:
            OnSingleTap(tapOnWorldSpace);
            break;
        case KV_TappingType::TAP_N_HOLD:
            OnTapAndHold(tapOnWorldSpace);
            break;
        case KV_TappingType::NONE:
            break;
    }
}

void ZorvikBehaviour::ProcessInputSwipping(KV_SwippingType swippingType) {
    switch (swippingType) {
        case KV_SwippingType::SWIPE_UP:
            OnSwipeUp();
            break;
        case KV_SwippingType::SWIPE_DOWN:
            OnSwipeDown();
            break;
        case KV_SwippingType::SWIPE_LEFT:
            OnSwipeLeft();
            break;
        case KV_SwippingType::SWIPE_RIGHT:
            OnSwipeRight();
            break;
    }
}

void ZorvikBehaviour::ProcessInputZooming(float zoom) {
    OnZoom(zoom);
}

void ZorvikBehaviour::SaveGame() {
    // Does nothing before a manager has been handed over.
    if (gameManager) gameManager->SaveGame();
}

}  // namespace game
