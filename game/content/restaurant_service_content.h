#pragma once
// The restaurant service of the level, built from assets/restaurant_service.json: the customer,
// waiter, table and waiter-station templates, the customer and waiter managers with their
// points, the table and waiter sites in the unlock order, the waiters' stations on kitchens and
// the trash, the first cash pile, the greeter at the door, the tutorial line and the run's
// service counters.

namespace game {

struct RestaurantFloorShell;

// Call after BuildRestaurantFloor: it hangs its sites and stations on the floor's. A bad asset
// throws std::runtime_error naming the file, the JSON path and what is wrong.
void BuildRestaurantService(const RestaurantFloorShell& shell);

}  // namespace game
