#pragma once
// The restaurant service of the level, from assets/restaurant_service.json: the customer,
// waiter, table and waiter-station templates, the customer and waiter managers with their
// points, the waiters' stations on kitchens and the trash, the first cash pile, the greeter at
// the door, the tutorial line and the run's service counters. The tables and waiter stations
// are built by the floor's building sites (assets/restaurant_floor.json names them).
#include <vector>

#include "engine/core/math.h"
#include "game/content/level_scene.h"

namespace game {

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

    static ServiceTuning FromAsset(const content::AssetNode& root);
};

// The pooled customer and waiter (with the waiter's landing marker), the two-seat table
// "Customer_Table" and the "Waiter_Station" that allows one more waiter. Waiters' hands take
// every dish of the level's menu.
void RegisterServiceTemplates(const ServiceTuning& tuning);
// The same from the asset. The level calls it before BuildRestaurantFloor, whose sites build
// the tables and stations; a bad asset throws content::AssetError.
void RegisterServiceTemplates();

// Builds the rest into the level; call after BuildRestaurantFloor: it hangs stations on the
// floor's kitchens and trash and points the tutorial at the floor's sites. A bad asset throws
// content::AssetError naming the file, the JSON path and what is wrong.
void BuildRestaurantService(content::LevelScene& level);

}  // namespace game
