#pragma once
// CustomerManager: decides when and where a customer is spawned, ramps the number of customers
// up over the first seconds of play ever, keeps the dishes customers may order, and announces
// newly opened tables. One per game: a second one removes itself.
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class CustomerController;
class CustomerService;

class CustomerManager : public ZorvikBehaviour {
public:
    static inline CustomerManager* instance = nullptr;
    static inline engine::Event<CustomerService*> OnCustomerServiceActivated;
    static inline engine::Event<CustomerService*> OnCustomerServiceDeactivated;  // never published
    // For the run's counters: a customer leaves (served or not); a customer takes its dish.
    static inline engine::Event<CustomerController*, bool> OnCustomerLeave;
    static inline engine::Event<CustomerController*> OnDishServed;

    static constexpr const char* kLifeTimeKey = "__Life_Time_Game_Play";
    static constexpr const char* kFirstCustomerKey = "Unlocking_Customer_First_Time";

    // Designer-set.
    const engine::Template* customerPrefab = nullptr;  // pooled
    // The manager outlives scene loads, so it holds the scene's points by handle.
    engine::Ref<engine::GameObject> spawnPointsHolder;  // its children are the spawn points
    engine::Ref<engine::GameObject> exitPoint;

    std::vector<engine::Ref<CustomerService>> customerServices;  // opened tables
    std::vector<engine::Ref<CustomerService>> cashCounters;      // opened pay points
    std::vector<engine::Ref<CustomerController>> activeCustomers;
    // One entry per recipe name; an entry's givenOrderCount is how many are still to be eaten.
    // Customers keep the entry they ordered, so entries are shared.
    std::vector<std::shared_ptr<Recipe_Data>> total_Recipe_Available_For_Customer;
    int foodRemainingCount = 0;
    int indexOfNext_SpawnPoint = 0;
    int maximumCustomerServicePoint = 0;
    float timeLimit_For_Customer_Balance_On_Club = 10.0f;
    float lifeTimeGamePlay = 0.0f;

    bool Is_Any_Sit_Available() const;
    bool Is_Any_Consumable_Food() const;
    // A random entry of the offer (each name equally likely), or none when nothing is on offer.
    std::shared_ptr<Recipe_Data> Get_A_Rendom_Recipe() const;
    void Open_New_Customer_Service(CustomerService* customerService);
    void Create_A_Customer_If_Needed();
    void Deactivate_A_Customer(CustomerController* customerController);

    // A scene loaded again: the tables, pay points, customers and dishes on offer went with the
    // old one; the new scene's points replace the old ones and its tables open anew.
    void TakeOverSceneFrom(const CustomerManager& newcomer);

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

    void OnRestaurantObjectBuild(RestaurantObject* restaurantObject) override;
    void OnKitchenAssign(Kitchen_Controller* kitchenController, Kitchen_Data& data) override;
    void OnConsummingRecipe(const Recipe_Data& recipe_Data) override;

private:
    float RampFraction() const;
};

}  // namespace game
