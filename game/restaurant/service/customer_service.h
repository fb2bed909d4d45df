#pragma once
// CustomerService: a table or pay point with bookable seats and a queue in front of it.
// Customer_ServicePoint is one seat; Customer_Query is a customer's current errand.
#include <deque>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/sprite.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class CustomerController;
class StorageController;

enum class ServiceType {
    NONE = 0,
    GREEN_DRINK = 1,
    PINK_DRINK = 2,
    DJ_DANCING = 3,
    SINGGING = 4,
    PAYMENT = 5,
};

// The customer's animation activities (the animator's "Activity" value).
enum class Customer_Activity {
    STANDING_IDLE = 0,
    SITTING_IDLE = 1,
    SITTING_DRINKING = 2,
    STANDING_SINGNING = 3,
    STANDING_DANCING = 4,
};

// One seat: where the customer stands and its plate (outputController), and the drop zone the
// server fills (inputController), hidden until the customer orders.
struct Customer_ServicePoint {
    StorageController* outputController = nullptr;
    StorageController* inputController = nullptr;
    std::vector<engine::Ref<engine::GameObject>> activeOns;   // shown while consuming
    std::vector<engine::Ref<engine::GameObject>> activeOffs;  // hidden while consuming
    engine::Ref<CustomerController> bookedBy;
};

class CustomerService : public ZorvikBehaviour {
public:
    ServiceType serviceType = ServiceType::NONE;
    Customer_Activity service_Idle_Animation = Customer_Activity::SITTING_IDLE;
    Customer_Activity service_Activity_Animation = Customer_Activity::SITTING_DRINKING;
    engine::Transform* waitingPoint = nullptr;  // head of the queue
    engine::SpritePtr serviceIcon;
    float serviceTimeGap = 0.25f;
    std::vector<Customer_ServicePoint> servicePoints;                  // in booking order
    std::deque<engine::Ref<CustomerController>> waitingCustomersList;  // head first
    std::vector<engine::Ref<CustomerController>> waitTest;

    bool Is_Any_Available_Point() const;
    // The first free seat, now booked by `newRequester`; nullptr when every seat is taken.
    Customer_ServicePoint* Get_Non_Booked_Service_Point(CustomerController* newRequester);
    // Queues the customer (once) and returns its place: one unit behind the one before it.
    engine::Vec3 Get_Waiting_Position(CustomerController* customerController);
    // A customer of the queue got a seat: the head leaves the queue.
    void I_Am_In_The_Service(CustomerController* customerController);
    void I_Am_Canceling_Service(CustomerController* customerController);
    bool Is_I_Am_Fisrt_On_Queue(CustomerController* customerController) const;

private:
    int QueueIndexOf(const CustomerController* customerController) const;
};

// A customer's current errand at one service.
struct Customer_Query {
    engine::Ref<CustomerService> customerService;
    // The booked seat by its place in the service's seats (a seat is never removed); -1 for
    // none, as at creation.
    int servicePointIndex = -1;

    // The booked seat; nullptr when none is held or the service is gone.
    Customer_ServicePoint* servicePoint() const;
    int total_Taken_Quantity = 0;
    int total_Required_Quantity = 0;

    // The booked seat, booking one when none is held yet; nullptr while every seat is taken.
    // Whenever it returns a seat it tells the service that the customer is being served.
    Customer_ServicePoint* Get_Service_Point(CustomerController* customerController);
    bool On_Single_Purpose_Done();
    bool Service_Is_Done() const { return total_Taken_Quantity >= total_Required_Quantity; }
};

}  // namespace game
