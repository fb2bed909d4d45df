/*
 * Drives the first-time guide line from stored flags. Event handlers mark steps as done in the
 * stored settings, and Update works out the current step from those flags every frame, so progress
 * is kept nowhere else and carries on from whatever was stored. The two marker objects made in
 * Awake are moved by build events and serve as line ends for the cooking, pick-up and serving
 * steps, while the build and sail steps point at the sites and the sail point themselves.
 */
#include "game/restaurant/floor/restaurant_tutorial.h"

#include <string>

#include "engine/render/line_renderer.h"
#include "game/framework/stored_settings.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/restaurant_object.h"
#include "game/restaurant/floor/restaurant_player.h"

namespace game {

namespace {

constexpr float kLineHeight = 0.1f;

// A flag that was never stored reads as false, so a fresh record begins at the first step.
bool Done(const std::string& key) {
    return StoredSettings::GetBool(key, false);
}

// The steps' keys, made once: the line follows the next step every frame, and a step is
// marked done again at each kitchen's order and each sail.
const std::string kKitchenDone = ConstantManager::UNLOCK_kITCHEN_DONE;
const std::string kTableDone = ConstantManager::UNLOCK_TABLE_DONE;
const std::string kMenuDone = ConstantManager::SET_KITCHEN_MENU;
const std::string kSushiDone = ConstantManager::TAKE_SUSHI_DONE;
const std::string kServeDone = ConstantManager::SERVE_CUSTOMER;
const std::string kFishingDone = ConstantManager::GO_FOR_FISHING_AGAIN;

// The reference may be empty, for instance once the site object is gone; the null result then
// makes Update leave the line alone.
engine::Transform* TransformOf(const engine::Ref<ObjectBuilder>& site) {
    return site ? &site->transform() : nullptr;
}

}  // namespace

void Restaurant_Tutorial::Awake() {
    ZorvikBehaviour::Awake();
    firstKitchen = engine::GameObject::Create("Frist_Kitchen");
    firstTable = engine::GameObject::Create("Frist_Table");
}

// Entries with a quantity of zero can stay in the list, so a non-empty list is not enough:
// quantities {0, 0, 2} give true, {0, 0} give false.
bool Restaurant_Tutorial::StockHoldsFish() const {
    if (!gameplayData) return false;
    for (const FishData& f : gameplayData->restaurantPlayerData.totalFishAvailableList) {
        if (f.quantity > 0) return true;
    }
    return false;
}

// The order of these tests is the order of the tutorial. Handlers may set flags out of turn, but a
// later flag has no effect on the result until all earlier ones are true: with the menu set and
// the table flag still false, the step stays kBuildTable.
Restaurant_Tutorial::Step Restaurant_Tutorial::CurrentStep() const {
    if (!Done(kKitchenDone)) return Step::kBuildKitchen;
    if (!Done(kTableDone)) return Step::kBuildTable;
    if (!Done(kMenuDone)) return StockHoldsFish() ? Step::kCook : Step::kSail;
    if (!Done(kSushiDone)) return Step::kPickUp;
    if (!Done(kServeDone)) return Step::kServe;
    if (!Done(kFishingDone)) return Step::kSailAgain;
    return Step::kDone;
}

// Can return null when a reference or the sail point is unset, so callers must check the result.
engine::Transform* Restaurant_Tutorial::ChooseTarget() const {
    switch (CurrentStep()) {
        case Step::kBuildKitchen:
            return TransformOf(firstKitchenBuilder);
        case Step::kBuildTable:
            return TransformOf(firstTableBuilder);
        case Step::kSail:
        case Step::kSailAgain:
            return sailPoint;
        case Step::kCook:
        case Step::kPickUp:
            return firstKitchen ? &firstKitchen->transform() : nullptr;
        case Step::kServe:
            return firstTable ? &firstTable->transform() : nullptr;
        case Step::kDone:
            break;
    }
    // Reached only for kDone, which Update handles before it asks for a target.
    return tutorialTarget;
}

void Restaurant_Tutorial::Update() {
    if (!tutorialRenderer) return;
    // Tested before the game state, so a finished tutorial clears its line even while play has not
    // started.
    if (CurrentStep() == Step::kDone) {
        // Every step learnt: the line goes for good, the goal line still names what is next.
        tutorialTarget = nullptr;
        tutorialRenderer->SetPositionCount(0);
        return;
    }
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    tutorialTarget = ChooseTarget();
    GameManager* manager = gm.Get();
    if (!tutorialTarget || !manager || !manager->restaurantPlayer) return;
    const engine::Vec3 from = manager->restaurantPlayer->transform().position();
    const engine::Vec3 to = tutorialTarget->position();
    tutorialRenderer->SetPositionCount(2);
    // Both ends take the fixed height rather than their own y, which keeps the line level whatever
    // the heights of player and target.
    tutorialRenderer->SetPosition(0, engine::Vec3{from.x, kLineHeight, from.z});
    tutorialRenderer->SetPosition(1, engine::Vec3{to.x, kLineHeight, to.z});
}

// Runs for every build, so each marker moves on to the latest object of its type. With the default
// offset, a kitchen at (10, 0, 4) puts its marker at (10, 0, -2).
void Restaurant_Tutorial::OnRestaurantObjectBuild(RestaurantObject* restaurantObject) {
    ZorvikBehaviour::OnRestaurantObjectBuild(restaurantObject);
    const engine::Vec3 at = restaurantObject->transform().position();
    if (restaurantObject->type == Restaurant_Object_Type::KITCHEN && firstKitchen) {
        firstKitchen->transform().SetPosition(at + kitchenMarkerOffset);
    } else if (restaurantObject->type == Restaurant_Object_Type::CUSTOMER_TABLE && firstTable) {
        firstTable->transform().SetPosition(at + tableMarkerOffset);
    }
}

// Only the two designer-set sites count here; completing another site changes no flag.
void Restaurant_Tutorial::OnCompleteABuilder(ObjectBuilder* objectBuilder) {
    ZorvikBehaviour::OnCompleteABuilder(objectBuilder);
    if (objectBuilder == firstKitchenBuilder.Get()) {
        StoredSettings::SetBool(kKitchenDone, true);
    } else if (objectBuilder == firstTableBuilder.Get()) {
        StoredSettings::SetBool(kTableDone, true);
    }
}

void Restaurant_Tutorial::OnKitchenAssign(Kitchen_Controller* kitchenController,
                                          Kitchen_Data& data) {
    ZorvikBehaviour::OnKitchenAssign(kitchenController, data);
    StoredSettings::SetBool(kMenuDone, true);
}

void Restaurant_Tutorial::OnKitchenRelease(Kitchen_Controller* kitchenController) {
    ZorvikBehaviour::OnKitchenRelease(kitchenController);
    StoredSettings::SetBool(kSushiDone, true);
}

// Relies on OnTakenCustomerService having stored its flag first: a departure before any service
// stores nothing, and the next one after a service does.
void Restaurant_Tutorial::OnReataurantToBoat() {
    ZorvikBehaviour::OnReataurantToBoat();
    // The first dive comes before any customer; only the one after serving ends the tutorial.
    if (Done(kServeDone)) StoredSettings::SetBool(kFishingDone, true);
}

void Restaurant_Tutorial::OnTakenCustomerService(CustomerController* customerController,
                                                 CustomerService* customerService) {
    ZorvikBehaviour::OnTakenCustomerService(customerController, customerService);
    StoredSettings::SetBool(kServeDone, true);
}

}  // namespace game
