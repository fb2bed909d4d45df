/*
 * Chains the start-up through its own state handlers, with Awake asking for the first state and
 * each early handler asking for the next, and relays restaurant actions to subscribers as events.
 * Where an action also changes shared state, such as the camera follower, the dive flag or the
 * remembered kitchen, that change comes before the publish, so a subscriber finds it done.
 * menuOpenForKitchen links two separate calls: Open_Restaurant_Menu sets it and a later
 * Assign_Kitchen reads it to know where the order goes.
 */
#include "game/restaurant/floor/game_manager.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/restaurant/floor/kitchen_controller.h"
#include "game/restaurant/floor/restaurant_player.h"
#include "game/restaurant/floor/target_follower.h"
#include "game/restaurant/floor/upgrade_controller.h"

namespace game {

void GameManager::Awake() {
    engine::Time::SetTargetFrameRate(60);
    ZorvikManager::Awake();
    ChangeGameState(GameState::NONE);
    // A camera wired beforehand wins; the main camera is only the fallback. The follower is looked
    // up on whichever was chosen, so this order matters.
    if (!cam) cam = engine::Camera::Main();
    if (cam) camTargetFollower = cam->GetComponent<TargetFollower>();
    restaurantPlayer = engine::GameObject::FindObjectOfType<RestaurantPlayer>();
    dish_record_.name.reserve(kDishNameRoom);
}

void GameManager::Update() {
    if (engine::Input::GetKeyDown(engine::Key::kH)) SaveGame();
}

void GameManager::None() {
    ZorvikManager::None();
    ChangeGameState(GameState::GAME_DATA_LOADED);
}

void GameManager::GameDataLoad() {
    ZorvikManager::GameDataLoad();
    ChangeGameState(GameState::GAME_INITIALIZED);
    SetOverlayHidden(gameStartingUI, false);
    SetOverlayHidden(gameCustomUI, false);
}

void GameManager::GameStart() {
    ZorvikManager::GameStart();
    SetOverlayHidden(gameStartingUI, true);
    SetOverlayHidden(gamePlayUI, false);
}

void GameManager::GameOver() {
    ZorvikManager::GameOver();
    SetOverlayHidden(gamePlayUI, true);
    // One of two end screens appears: gameSuccessUI when gameoverSuccess is true, gameFaildUI
    // otherwise.
    SetOverlayHidden(gameplayData->gameoverSuccess ? gameSuccessUI : gameFaildUI, false);
}

void GameManager::ReloadLevel() {
    ZorvikManager::ReloadLevel();
}

// Hiding is an animator flag and not a deactivation, so the overlay object stays active and its
// animator decides how it leaves. An overlay that is not set is skipped.
void GameManager::SetOverlayHidden(const engine::Ref<engine::Animator>& overlay, bool hidden) {
    if (overlay) overlay->SetBool(ConstantManager::HIDE, hidden);
}

void GameManager::Enter_Restaurant() {
    // Cancelling comes first so that a subscriber which sets a new camera target during the
    // publish keeps it; the other way round, the cancel would switch that target off again.
    Cancel_Camera_Target();
    OnRestaurantEnter.Publish();
}

void GameManager::Enter_VevoDizo() {
    comingFromVevoDizo = true;
    Cancel_Camera_Target();
    OnVevoDizoEnter.Publish();
}

void GameManager::Open_Restaurant_Menu(Kitchen_Controller* kitchen_Controller) {
    menuOpenForKitchen = kitchen_Controller;
    OnRestaurantMenuOpen.Publish(kitchen_Controller);
}

void GameManager::Assign_Kitchen(const Kitchen_Data& kitchen_Data) {
    // The record is on the kitchen before any subscriber runs.
    if (Kitchen_Controller* kitchen = menuOpenForKitchen.Get()) {
        kitchen->kitchenData = kitchen_Data;
        OnKitchenAssign.Publish(kitchen, kitchen->kitchenData);
        return;
    }
    // The OnKitchenAssign handlers take a mutable record while the parameter is const, so a local
    // copy is published. The null kitchen matches no station, yet the menu still closes, because
    // its handler ignores which kitchen is named.
    Kitchen_Data unplaced = kitchen_Data;
    OnKitchenAssign.Publish(nullptr, unplaced);
}

void GameManager::Set_Camera_Target(engine::Transform* target, engine::Transform* lookatTarget) {
    (void)lookatTarget;
    if (!target || !cam) return;
    // The rotation is applied at once, even when there is no follower; the position is left to the
    // follower.
    cam->transform().SetLocalEulerAngles(target->localEulerAngles());
    if (!camTargetFollower) return;
    camTargetFollower->followTarget = target;
    camTargetFollower->followEnable = true;
}

void GameManager::Cancel_Camera_Target() {
    if (!camTargetFollower) return;
    // Only the two flags are cleared. followTarget keeps its old value until the next
    // Set_Camera_Target replaces it.
    camTargetFollower->followEnable = false;
    camTargetFollower->lookEnable = false;
}

void GameManager::Open_Upgrade_Menu() {
    if (upgradeController) upgradeController->Open_Controller();
}

void GameManager::Close_Upgrade_Menu() {
    if (upgradeController) upgradeController->Close_Controller();
}

void GameManager::Go_RestaurantToBoat() {
    OnReataurantToBoat.Publish();
}

void GameManager::Go_BoatToRestaurant() {
    OnBoatToRestaurant.Publish();
}

void GameManager::TimeForTransitioningIntoVevoDizoState() {
    OnTimeForTransitioningIntoVevoDizoState.Publish();
}

void GameManager::TakenCustomerService(CustomerController* customerController,
                                       CustomerService* customerService) {
    OnTakenCustomerService.Publish(customerController, customerService);
}

void GameManager::Consummed_Recipe(const Recipe_Data& recipe_Data) {
    OnConsummingRecipe.Publish(recipe_Data);
}

void GameManager::Consummed_Dish(const std::string& dishName) {
    // The same record is reused for each dish and only its name is written here, so a subscriber
    // that needs it later should keep a copy: the next dish overwrites the name.
    dish_record_.name = dishName;
    Consummed_Recipe(dish_record_);
}

void GameManager::Release_Kitchen(Kitchen_Controller* kitchen_Controller) {
    OnKitchenRelease.Publish(kitchen_Controller);
}

void GameManager::RestaurantObjectBuild(RestaurantObject* restaurantObject) {
    OnRestaurantObjectBuild.Publish(restaurantObject);
}

void GameManager::Complete_This_Object_Builder(ObjectBuilder* objectBuilder) {
    OnCompleteObjectBuilder.Publish(objectBuilder);
}

const Recipe_Data& GameManager::Get_A_Recipe_Data(FishType fishType) const {
    // Static because the function returns a reference: the empty record has to outlive the call.
    static const Recipe_Data kNone{};
    auto it = std::find_if(
        recipe_Datas.begin(), recipe_Datas.end(),
        [fishType](const Recipe_Data& r) { return r.ingredient.fishType == fishType; });
    return it == recipe_Datas.end() ? kNone : *it;
}

const Fish_Asset& GameManager::Get_Fish_Asset(FishType fishType) const {
    static const Fish_Asset kNone{};
    auto it = std::find_if(fishAssetList.begin(), fishAssetList.end(),
                           [fishType](const Fish_Asset& f) { return f.fishType == fishType; });
    return it == fishAssetList.end() ? kNone : *it;
}

}  // namespace game
