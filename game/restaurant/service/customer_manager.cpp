/*
 * Brings customers into the restaurant one at a time, as long as both seats and food allow
 * another. Built tables raise the seat total and kitchen orders raise the food total, while each
 * eaten dish lowers the food total again. The fixed step advances a stored play time that sets
 * what share of the seats may be used, and the frame update checks both limits before taking a
 * customer from the pool. The two totals are running sums kept beside the lists, so a change to a
 * list must be matched in its total.
 */
#include "game/restaurant/service/customer_manager.h"

#include <algorithm>

#include "engine/core/block_pool.h"
#include "engine/core/random.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "game/framework/pool_manager.h"
#include "game/framework/scene_singleton.h"
#include "game/framework/stored_settings.h"
#include "game/framework/zorvik_tools.h"
#include "game/restaurant/floor/kitchen_controller.h"
#include "game/restaurant/floor/restaurant_object.h"
#include "game/restaurant/floor/unlock_controller.h"
#include "game/restaurant/service/cash_counter.h"
#include "game/restaurant/service/customer_controller.h"
#include "game/restaurant/service/customer_service.h"

namespace game {

void CustomerManager::Awake() {
    ZorvikBehaviour::Awake();
    ClaimSceneSingleton(instance, *this);
}

void CustomerManager::OnDestroy() {
    ReleaseSceneSingleton(instance, *this);
}

// The two totals are cleared with their lists, because the new scene's tables and orders are added
// on top and would otherwise be counted twice. The play time is left alone, so a reload does not
// start the ramp again.
void CustomerManager::TakeOverSceneFrom(const CustomerManager& newcomer) {
    customerPrefab = newcomer.customerPrefab;
    spawnPointsHolder = newcomer.spawnPointsHolder;
    exitPoint = newcomer.exitPoint;
    timeLimit_For_Customer_Balance_On_Club = newcomer.timeLimit_For_Customer_Balance_On_Club;
    customerServices.clear();
    cashCounters.clear();
    activeCustomers.clear();
    total_Recipe_Available_For_Customer.clear();
    foodRemainingCount = 0;
    maximumCustomerServicePoint = 0;
}

// With a limit of 10 seconds, 4 seconds of play give 0.4. A zero limit gives 0 instead of dividing
// by zero, and then no seat counts as available.
float CustomerManager::RampFraction() const {
    if (timeLimit_For_Customer_Balance_On_Club == 0.0f) return 0.0f;
    return std::clamp(lifeTimeGamePlay / timeLimit_For_Customer_Balance_On_Club, 0.0f, 1.0f);
}

bool CustomerManager::Is_Any_Sit_Available() const {
    const float allowed = static_cast<float>(maximumCustomerServicePoint) * RampFraction();
    return allowed > static_cast<float>(activeCustomers.size());
}

// Each active customer is taken to need one portion, so with 3 portions left and 3 customers
// active nobody else comes.
bool CustomerManager::Is_Any_Consumable_Food() const {
    return foodRemainingCount > 0 && static_cast<int>(activeCustomers.size()) < foodRemainingCount;
}

std::shared_ptr<Recipe_Data> CustomerManager::Get_A_Rendom_Recipe() const {
    if (total_Recipe_Available_For_Customer.empty()) return nullptr;
    const int count = static_cast<int>(total_Recipe_Available_For_Customer.size());
    return total_Recipe_Available_For_Customer[static_cast<std::size_t>(
        engine::Random::Range(0, count))];
}

void CustomerManager::Open_New_Customer_Service(CustomerService* customerService) {
    if (customerService->GetComponent<CashCounter>()) {
        // Pay points are listed apart and their places are not added to the seat total, so they
        // never raise the number of customers.
        cashCounters.emplace_back(customerService);
    } else {
        customerServices.emplace_back(customerService);
        maximumCustomerServicePoint += static_cast<int>(customerService->servicePoints.size());
    }
    // Published after the lists are updated, so a listener already finds the new service in them.
    OnCustomerServiceActivated.Publish(customerService);
}

void CustomerManager::FixedUpdate() {
    // Play time stands still until the first table is open, so the ramp is not used up while
    // nobody could sit.
    if (gameState != GameState::GAME_PLAY_STARTED || customerServices.empty()) return;
    // Made once: the count goes on every fixed step.
    static const std::string key = kLifeTimeKey;
    // The stored value is read back on each step and replaces the field, so the ramp carries on
    // from an earlier session.
    lifeTimeGamePlay = engine::Settings::GetFloat(key, 0.0f);
    if (lifeTimeGamePlay < timeLimit_For_Customer_Balance_On_Club) {
        lifeTimeGamePlay += engine::Time::FixedDeltaTime();
        engine::Settings::SetFloat(key, lifeTimeGamePlay);
    } else {
        // The last addition can overshoot the limit; this trims the field but leaves the stored
        // value as it is.
        lifeTimeGamePlay = timeLimit_For_Customer_Balance_On_Club;
    }
}

void CustomerManager::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    Create_A_Customer_If_Needed();
}

void CustomerManager::Create_A_Customer_If_Needed() {
    // A customer destroyed with its scene no longer counts against the seats.
    std::erase_if(activeCustomers, [](const auto& c) { return !c; });
    if (customerServices.empty() || !Is_Any_Sit_Available() || !Is_Any_Consumable_Food()) return;
    engine::GameObject* holder = spawnPointsHolder.Get();
    const int points = holder ? holder->transform().childCount() : 0;
    // Also guards the modulo below against a zero divisor.
    if (points == 0) return;
    // The index moves before it is used: with three points and a start at 0, the order is 1, 2, 0.
    // Taking the modulo of the current count keeps it valid when a new scene has fewer points.
    indexOfNext_SpawnPoint = (indexOfNext_SpawnPoint + 1) % points;
    const engine::Vec3 at = holder->transform().GetChild(indexOfNext_SpawnPoint)->position();
    engine::GameObject* customer = ZorvikTools::Instance()->poolManager->Instantiate(
        *customerPrefab, at, engine::Quat{1.0f, 0.0f, 0.0f, 0.0f}, nullptr);
    // Listed at once, so the next frame's seat and food checks already count this customer.
    activeCustomers.emplace_back(customer->GetComponent<CustomerController>());
    // The key as a text made once: it is read at every customer's arrival.
    static const std::string firstCustomerKey = kFirstCustomerKey;
    if (StoredSettings::GetBool(firstCustomerKey, true)) {
        // Cleared even when there is no UnlockController, in which case the camera focus is
        // skipped for good.
        StoredSettings::SetBool(firstCustomerKey, false);
        if (UnlockController::instance)
            UnlockController::instance->Camera_Focus(&customer->transform());
    }
}

// Removal makes room for another spawn; a customer that is not listed is ignored.
void CustomerManager::Deactivate_A_Customer(CustomerController* customerController) {
    auto it = std::find_if(activeCustomers.begin(), activeCustomers.end(),
                           [&](const auto& c) { return c.Get() == customerController; });
    if (it != activeCustomers.end()) activeCustomers.erase(it);
}

void CustomerManager::OnRestaurantObjectBuild(RestaurantObject* restaurantObject) {
    ZorvikBehaviour::OnRestaurantObjectBuild(restaurantObject);
    if (auto* service = restaurantObject->GetComponent<CustomerService>()) {
        Open_New_Customer_Service(service);
    }
}

void CustomerManager::OnKitchenAssign(Kitchen_Controller* kitchenController, Kitchen_Data& data) {
    ZorvikBehaviour::OnKitchenAssign(kitchenController, data);
    // The kitchen's record itself (an order with no kitchen comes without one).
    const Kitchen_Data& order = kitchenController ? kitchenController->kitchenData : data;
    const Recipe_Data& recipe = order.assigned_Recipe;
    // Added before the search, since the loop returns early when the dish is already on offer.
    foodRemainingCount += recipe.givenOrderCount;
    for (auto& entry : total_Recipe_Available_For_Customer) {
        if (entry->name == recipe.name) {
            // Only the count is merged: 2 portions left plus an order of 3 make 5, and the entry's
            // other data stays as first offered.
            entry->givenOrderCount += recipe.givenOrderCount;
            return;
        }
    }
    // From the block pool: an offer that runs out goes, and comes back with the next order.
    total_Recipe_Available_For_Customer.push_back(std::allocate_shared<Recipe_Data>(
        engine::BlockAllocator<Recipe_Data>{}, recipe.Extract_Data()));
}

void CustomerManager::OnConsummingRecipe(const Recipe_Data& recipe_Data) {
    ZorvikBehaviour::OnConsummingRecipe(recipe_Data);
    auto& offer = total_Recipe_Available_For_Customer;
    for (auto it = offer.begin(); it != offer.end(); ++it) {
        if ((*it)->name != recipe_Data.name) continue;
        // Both counts drop together, and only for a dish found on offer, so an unknown name
        // changes neither.
        foodRemainingCount -= 1;
        (*it)->givenOrderCount -= 1;
        // Erasing drops only this list's share; a customer still holding the entry keeps it alive.
        // The iterator is invalid afterwards, so the loop must end here.
        if ((*it)->givenOrderCount <= 0) offer.erase(it);
        return;
    }
}

}  // namespace game
