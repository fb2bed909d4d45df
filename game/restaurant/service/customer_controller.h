#pragma once
// CustomerController: one pooled customer. It picks the first table with a free seat, books it
// (or queues for it), walks there, sits, thinks, orders a dish on offer, waits a limited time for
// it, eats, pays the dish's price into the money counter and walks out; one whose dish does not
// come in time gives up and leaves without paying.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/framework/zorvik_behaviour.h"
#include "game/restaurant/service/character_walk.h"
#include "game/restaurant/service/customer_service.h"

namespace engine {
class Animator;
class Image;
class NavMeshAgent;
class Text;
}  // namespace engine

namespace game {

class CashCounter;
class Storage;

enum class Customer_HUD_Type { NONE = 0, SERVICE = 1, PAYMENT = 2, THINKING = 3, HAPPY = 4 };

class CustomerController : public ZorvikBehaviour {
public:
    engine::Transform* vfx = nullptr;             // the model, turned the way it walks
    engine::Transform* allSkinsHolder = nullptr;  // one child (a look) is shown
    engine::GameObject* canvas = nullptr;         // the overhead display
    engine::Image* queryImage = nullptr;          // service icon, then the ordered dish
    engine::Text* queryText = nullptr;            // "{0}/{1}" of the errand
    std::optional<Customer_Query> currentQuery;
    bool decided_To_Leave = false;
    bool paymentDone = false;  // leaving
    engine::GameObject* serviceUIHolder = nullptr;
    engine::GameObject* paymentUIHolder = nullptr;
    engine::GameObject* busyUI = nullptr;
    engine::GameObject* happyUI = nullptr;
    float maximumWaitingTimeForService = 5.0f;
    float thinkingTimeForOrder = 2.0f;
    float timeForTakingService = 5.0f;
    Storage* storage = nullptr;  // receives the dish from the plate
    const engine::Template* dollarPrefab = nullptr;
    std::vector<engine::Ref<CustomerService>> availableServices;
    std::vector<engine::Ref<CustomerService>> cashCounters;
    std::vector<engine::Ref<CustomerService>> takenServices;
    engine::Ref<Storage> serviceStorage;  // the seat's plate while seated at a table
    engine::Ref<Storage> paymentStorage;  // the pay place's storage while seated at one
    engine::NavMeshAgent* navMeshAgent = nullptr;
    engine::Animator* anim = nullptr;
    engine::Vec3 lastPosition{0.0f};
    engine::Ref<CashCounter> currentPaymentCounter;
    // The offer's own entry of the ordered dish (shared with the customer manager).
    std::shared_ptr<Recipe_Data> current_Consumming_Recipe;
    bool in_Service = false;
    bool forceToDrinkGreen = false;
    bool customer_Is_Busy_In_Service_Taking = false;  // eating or paying
    bool isWaiting = false;
    float inputDistribusionTimeGap = 0.25f;
    float currentWaitingTime = 0.0f;
    float currentServiceTakingTime = 0.0f;
    int moneyToPay = 0;

    // A customer that finds every seat taken waits in line at most this long, then leaves.
    float maximumQueueWaitingTime = 10.0f;
    float currentQueueWaitingTime = 0.0f;
    // Shown over a customer that leaves without having been served.
    engine::GameObject* angryUI = nullptr;
    // Fill of the patience bar shown while the customer waits for its dish.
    engine::Image* waitingProgressImage = nullptr;

    void Active_HUD(Customer_HUD_Type customer_HUD_Type);
    void SetThisAnimation(Customer_Activity customer_Activity);
    void Set_This_Query_In_Mind(CustomerService* customerService, int total_Required_Quantity);
    void Fetch_Current_Service();
    void Decide_To_Leave();
    void On_Single_Purpose_Done();
    void OnCurrentServiceDone();
    // What the ordered dish pays: its price times its recipe level; 0 without an order.
    std::int64_t PriceOfCurrentDish() const;
    void OnCurrentServiceCancel();
    engine::Routine Choose_A_Menu_Item_Then_Order();
    engine::Routine ReleaseCustomerFromBusy();
    void OnCustomerServiceActivated(CustomerService* customerService);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ShowRandomSkin();
    void FaceSeat();
    void Leave();
    void Seated(Customer_ServicePoint& seat);
    void Arrived(Customer_ServicePoint* seat);
    void ShowWaitingProgress();

    engine::EventToken serviceActivatedToken_ = 0;
    Arrival arrival_;
};

// Shows one random emoticon (child) on a customer's display when enabled.
class CustomerEmojiController : public ZorvikBehaviour {
public:
    void OnEnable() override;
};

}  // namespace game
