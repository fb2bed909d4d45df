#include "game/framework/zorvik_behaviour.h"

#include "game/framework/restaurant_hub.h"
#include "game/framework/zorvik_manager.h"
#include "game/framework/zorvik_tools.h"

namespace game {

namespace {
// Subscribes `handler` and returns what undoes it.
template <class... Args, class Handler>
std::function<void()> Connect(engine::Event<Args...>& event, Handler handler) {
    const engine::EventToken token = event.Subscribe(std::move(handler));
    return [&event, token] { event.Unsubscribe(token); };
}
}  // namespace

void ZorvikBehaviour::Awake() {
    ZorvikTools = ZorvikTools::Instance();
}

void ZorvikBehaviour::OnEnable() {
    Subscribe();
}

void ZorvikBehaviour::OnDisable() {
    Unsubscribe();
}

void ZorvikBehaviour::Subscribe() {
    Unsubscribe();  // never twice on the same events
    using M = ZorvikManager;
    using G = RestaurantHub;
    auto& u = unsubscribers_;
    u.push_back(Connect(M::OnSelfDistributionAction,
                        [this](ZorvikManager* m) { OnSelfDistributionAction(m); }));
    u.push_back(Connect(M::OnNone, [this] { OnNone(); }));
    u.push_back(Connect(M::OnGameDataLoad, [this] { OnGameDataLoad(); }));
    u.push_back(Connect(M::OnGameInitialize, [this] { OnGameInitializing(); }));
    u.push_back(Connect(M::OnGameStart, [this] { OnGameStart(); }));
    u.push_back(Connect(M::OnGameOver, [this] { OnGameOver(); }));
    u.push_back(Connect(M::OnPauseGamePlay, [this] { OnPauseGamePlay(); }));
    u.push_back(Connect(M::OnUnPauseGamePlay, [this] { OnUnPauseGamePlay(); }));
    u.push_back(Connect(M::OnChangeGameState, [this](GameState s) { OnChangeGameState(s); }));
    u.push_back(Connect(M::OnCompleteTask, [this] { OnCompleteTask(); }));
    u.push_back(Connect(M::OnIncompleteTask, [this] { OnIncompleteTask(); }));
    if (registeredForInput) {
        u.push_back(Connect(M::OnTap, [this](KV_TappingType type, engine::Vec3 at) {
            ProccessInputTapping(type, at);
        }));
        u.push_back(Connect(M::OnDrag, [this](engine::Vec3 amount) { OnDrag(amount); }));
        u.push_back(
            Connect(M::OnSwip, [this](KV_SwippingType type) { ProcessInputSwipping(type); }));
        u.push_back(Connect(M::OnZoom, [this](float zoom) { ProcessInputZooming(zoom); }));
    }
    // The current manager answers with OnSelfDistributionAction, so a behaviour enabled after
    // the data was loaded has the manager, the record and the state before its first frame.
    M::OnAddZorvikBehaviour.Publish();
    u.push_back(Connect(G::OnRestaurantEnter, [this] { OnRestaurantEnter(); }));
    u.push_back(Connect(G::OnVevoDizoEnter, [this] { OnVevoDizoEnter(); }));
    u.push_back(Connect(G::OnRestaurantMenuOpen,
                        [this](Kitchen_Controller* k) { OnRestaurantMenuOpen(k); }));
    u.push_back(Connect(G::OnKitchenAssign, [this](Kitchen_Controller* k, Kitchen_Data& data) {
        OnKitchenAssign(k, data);
    }));
    u.push_back(
        Connect(G::OnKitchenRelease, [this](Kitchen_Controller* k) { OnKitchenRelease(k); }));
    u.push_back(Connect(G::OnConsummingRecipe,
                        [this](const Recipe_Data& recipe) { OnConsummingRecipe(recipe); }));
    u.push_back(Connect(G::OnReataurantToBoat, [this] { OnReataurantToBoat(); }));
    u.push_back(Connect(G::OnBoatToRestaurant, [this] { OnBoatToRestaurant(); }));
    u.push_back(Connect(G::OnTakenCustomerService,
                        [this](CustomerController* customer, CustomerService* service) {
                            OnTakenCustomerService(customer, service);
                        }));
    u.push_back(Connect(G::OnTimeForTransitioningIntoVevoDizoState,
                        [this] { OnTimeForTransitioningIntoVevoDizoState(); }));
    u.push_back(
        Connect(G::OnCompleteObjectBuilder, [this](ObjectBuilder* b) { OnCompleteABuilder(b); }));
    u.push_back(Connect(G::OnRestaurantObjectBuild,
                        [this](RestaurantObject* o) { OnRestaurantObjectBuild(o); }));
}

void ZorvikBehaviour::Unsubscribe() {
    for (auto& undo : unsubscribers_) undo();
    unsubscribers_.clear();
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
    if (gameManager) gameManager->SaveGame();
}

}  // namespace game
