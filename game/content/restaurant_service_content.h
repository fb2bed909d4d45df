#pragma once
// The restaurant service of the level, built from assets/restaurant_service.json: the customer,
// waiter, table and waiter-station templates, the customer and waiter managers with their
// points, the table and waiter sites in the unlock order, the waiters' stations on kitchens and
// the trash, the first cash pile, the greeter at the door, the tutorial line and the run's
// service counters.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/framework/recipe_data.h"

namespace game {

struct RestaurantFloorShell;

// How customers walk, wait and look.
struct CustomerTuning {
    float speed = 3.0f;
    float maximumWaitingTimeForService = 5.0f;
    float thinkingTimeForOrder = 2.0f;
    float timeForTakingService = 5.0f;
    float maximumQueueWaitingTime = 10.0f;
    std::vector<engine::Color> skins;
};

struct SeatLayout {
    engine::Vec3 stand{0.0f};
    float facing = 0.0f;
    engine::Vec3 plate{0.0f};
    engine::Vec3 dropZone{0.0f};
};

// A two-seat table: where customers sit, their plates and drop zones, the queue's head.
struct TableLayout {
    float serviceTimeGap = 0.25f;
    std::vector<SeatLayout> seats;
    engine::Vec2 dropZoneSize{1.0f, 1.0f};
    engine::Vec3 waitingPoint{0.0f};
    engine::Color color;
};

// How waiters walk, carry and rest.
struct WaiterTuning {
    float speed = 3.5f;
    int handCapacity = 1;
    float maximumRestingTime = 5.0f;
    float maximumWaitingTime = 5.0f;
    engine::Color color;
};

struct ServiceTuning {
    CustomerTuning customers;
    TableLayout table;
    WaiterTuning waiters;
};

// Throws std::runtime_error naming the file, the JSON path and what is wrong.
ServiceTuning ReadServiceTuning(const std::string& path);
// The pooled customer and waiter (with the waiter's landing marker), the two-seat table
// "Customer_Table" and the "Waiter_Station" that allows one more waiter. Waiters' hands take
// every dish of `recipes`.
void RegisterServiceTemplates(const ServiceTuning& tuning, const std::vector<Recipe_Data>& recipes);

// Call after BuildRestaurantFloor: it hangs its sites and stations on the floor's. A bad asset
// throws std::runtime_error naming the file, the JSON path and what is wrong.
void BuildRestaurantService(const RestaurantFloorShell& shell);

}  // namespace game
