#pragma once
// RestaurantHub: the restaurant's static events. GameManager publishes them and is named for them
// (GameManager::OnKitchenAssign is this hub's event); they live in the framework so the behaviour
// base can route them without knowing the restaurant.
#include "engine/core/event.h"
#include "game/framework/recipe_data.h"

namespace game {

// The restaurant components the events carry; only their addresses pass through the hub.
class CustomerController;
class CustomerService;
class Kitchen_Controller;
class ObjectBuilder;
class RestaurantObject;

struct RestaurantHub {
    // Subscribers run in subscription order, inside the publishing call.
    static inline engine::Event<> OnRestaurantEnter;
    static inline engine::Event<> OnVevoDizoEnter;
    static inline engine::Event<> OnReataurantToBoat;
    static inline engine::Event<> OnBoatToRestaurant;
    static inline engine::Event<CustomerController*, CustomerService*> OnTakenCustomerService;
    static inline engine::Event<Kitchen_Controller*> OnRestaurantMenuOpen;
    static inline engine::Event<ObjectBuilder*> OnCompleteObjectBuilder;
    static inline engine::Event<RestaurantObject*> OnRestaurantObjectBuild;
    // The record is the kitchen's own, already stored on it.
    static inline engine::Event<Kitchen_Controller*, Kitchen_Data&> OnKitchenAssign;
    static inline engine::Event<Kitchen_Controller*> OnKitchenRelease;
    static inline engine::Event<const Recipe_Data&> OnConsummingRecipe;
    static inline engine::Event<> OnTimeForTransitioningIntoVevoDizoState;
};

}  // namespace game
