/*
 * Takes a station through an order: the player's entry opens the menu or the output zone, an
 * assignment stores the order and opens the input zone, handed-over fish are counted against it,
 * and a release resets the record. kitchenData.status steers these choices, and currentUser holds
 * the one visitor being served. Awake has to run before OnEnable, since it finds the converter
 * whose storages OnEnable subscribes to.
 */
#include "game/restaurant/floor/kitchen_controller.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/menu_controller.h"
#include "game/restaurant/floor/resource_converter.h"
#include "game/restaurant/floor/restaurant_player.h"
#include "game/restaurant/floor/sprite_of.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/storage_controller.h"

namespace game {

void Kitchen_Controller::Awake() {
    ZorvikBehaviour::Awake();
    converter = GetComponent<ResourceConverter>();
    ShowZone(true, false);
    kitchenData = Kitchen_Data{};
    Update_Status();
    // While this is set, stepping on shows the output zone instead of the menu. The first exit of
    // the player, or OnGameInitializing, clears it.
    firstTimeUnlock = true;
}

void Kitchen_Controller::Start() {
    ZorvikBehaviour::Start();
    if (arrow3D) arrow3D->SetActive(false);
}

void Kitchen_Controller::OnEnable() {
    ZorvikBehaviour::OnEnable();
    if (!converter) return;
    // The handlers capture this, so the tokens are kept for OnDisable to end both subscriptions
    // before the kitchen can go away.
    inputToken_ = converter->inputStorage->OnResourceUpdate.Subscribe(
        [this](engine::GameObject* item) { InputStorageChanged(item); });
    outputToken_ = converter->outputStorage->OnResourceUpdate.Subscribe(
        [this](engine::GameObject* item) { OutputStorageChanged(item); });
}

void Kitchen_Controller::OnDisable() {
    if (converter) {
        converter->inputStorage->OnResourceUpdate.Unsubscribe(inputToken_);
        converter->outputStorage->OnResourceUpdate.Unsubscribe(outputToken_);
    }
    inputToken_ = outputToken_ = 0;
    ZorvikBehaviour::OnDisable();
}

// `input` picks the zone: true for the input side, false for the output side. Without a converter
// the call does nothing.
void Kitchen_Controller::ShowZone(bool input, bool shown) {
    if (!converter) return;
    StorageController* zone =
        input ? converter->inputStorageController : converter->outputStorageController;
    if (zone) zone->gameObject().SetActive(shown);
}

void Kitchen_Controller::Update_Status() {
    if (!cookingImage) return;
    switch (kitchenData.status) {
        case Kitchen_Status::FREE:
            cookingImage->gameObject().SetActive(false);
            break;
        case Kitchen_Status::ASSIGNED:
        case Kitchen_Status::COOKING:
            // The sprite is set before the image is shown, so the previous dish does not appear.
            // It comes from kitchenData, which therefore must be updated before this call.
            cookingImage->SetSprite(SpriteOf(kitchenData.assigned_Recipe.colorSushi));
            cookingImage->gameObject().SetActive(true);
            break;
    }
}

void Kitchen_Controller::OnGameInitializing() {
    ZorvikBehaviour::OnGameInitializing();
    firstTimeUnlock = false;
}

void Kitchen_Controller::OnTriggerEnter(engine::Collider& other) {
    // One visitor at a time: a second player-layer collider is ignored until the first has left.
    if (currentUser || other.gameObject().layer() != ConstantManager::LAYER_PLAYER) return;
    currentUser = &other.gameObject();
    // A free kitchen with dishes still on its output storage shows the output zone instead of the
    // menu, so they can be collected before a new order.
    if (kitchenData.status == Kitchen_Status::FREE && converter->outputStorage->IS_EMPTY() &&
        !firstTimeUnlock && gm) {
        gm->Open_Restaurant_Menu(this);
    } else {
        ShowZone(false, true);
    }
}

void Kitchen_Controller::OnTriggerExit(engine::Collider& other) {
    if (currentUser != &other.gameObject() || !gm || !gm->restaurantPlayer ||
        &gm->restaurantPlayer->gameObject() != &other.gameObject()) {
        return;
    }
    currentUser.Reset();
    ShowZone(false, false);
    RestaurantPlayer& player = *gm->restaurantPlayer;
    // Cleared only if it is this kitchen's zone; one the player has already taken up at another
    // station stays.
    if (player.output_Controller == converter->outputStorageController) {
        player.output_Controller.Reset();
    }
    firstTimeUnlock = false;
    if (gm->menuController) gm->menuController->CloseMenu();
}

void Kitchen_Controller::OnKitchenAssign(Kitchen_Controller* kitchenController,
                                         Kitchen_Data& data) {
    ZorvikBehaviour::OnKitchenAssign(kitchenController, data);
    // The event reaches other kitchens too, so each acts only when it is the one named.
    if (kitchenController != this) return;
    kitchenData = data;
    const Recipe_Data& recipe = kitchenData.assigned_Recipe;
    // The converter gets the new kinds before the input zone opens, so fish are not accepted under
    // the previous recipe's settings.
    converter->Change_Input_Output_Type(recipe.ingredient.input_Object, recipe.cookdedOutputType);
    ShowZone(true, true);
    if (arrow3D) arrow3D->SetActive(false);
    Update_Status();
}

void Kitchen_Controller::OnKitchenRelease(Kitchen_Controller* kitchenController) {
    ZorvikBehaviour::OnKitchenRelease(kitchenController);
    if (kitchenController != this) return;
    kitchenData = Kitchen_Data{};
    ShowZone(true, false);  // the zone closes with the assignment
    Update_Status();
}

int Kitchen_Controller::Fish_To_Hand_Over() const {
    if (kitchenData.status == Kitchen_Status::FREE) return 0;
    // An order of 5 with 3 given leaves 2. The lower bound of 0 keeps a count beyond the order
    // from turning negative.
    return std::max(
        0, kitchenData.assigned_Recipe.givenOrderCount - kitchenData.total_Indrediant_Given);
}

bool Kitchen_Controller::Hand_Over_Fish(engine::Transform& fish) {
    // The order is checked first, so a surplus fish never reaches the storage; a free kitchen is
    // refused here as well, its count being 0. With an order of 3, the third fish is stored, the
    // count becomes 3 and the zone closes.
    if (Fish_To_Hand_Over() == 0 ||
        !converter->inputStorage->Store_This_Resource(&fish, std::function<void()>{})) {
        return false;
    }
    kitchenData.total_Indrediant_Given += 1;
    // Counted by hand-over, not by the tray: an order larger than the tray still closes it.
    if (Fish_To_Hand_Over() == 0) ShowZone(true, false);
    return true;
}

void Kitchen_Controller::InputStorageChanged(engine::GameObject* item) {
    (void)item;
    if (arrow3D) arrow3D->SetActive(false);
}

void Kitchen_Controller::OutputStorageChanged(engine::GameObject* item) {
    (void)item;
    const Storage& output = *converter->outputStorage;
    // An empty storage is not enough: transitioning must be 0 too, and the order already released.
    if (output.IS_EMPTY() && output.transitioning == 0 &&
        kitchenData.status == Kitchen_Status::FREE) {
        StartRoutine(Make_Kitchen_Ready_For_Taking_Order());
    }
}

// Waits at least one frame and then until someone stands on the station before showing the arrow.
// The next input storage change or assignment hides it again.
engine::Routine Kitchen_Controller::Make_Kitchen_Ready_For_Taking_Order() {
    co_await engine::NextFrame{};
    co_await engine::Until{[this]() { return static_cast<bool>(currentUser); }};
    if (arrow3D) arrow3D->SetActive(true);
}

}  // namespace game
