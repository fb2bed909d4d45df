#pragma once
// RestaurantObject: what a building site creates (a kitchen, a table, a station). It grows into
// place whenever it becomes active.
#include "game/framework/recipe_data.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class RestaurantObject : public ZorvikBehaviour {
public:
    Restaurant_Object_Type type = Restaurant_Object_Type::KITCHEN;

    void OnEnable() override;
};

}  // namespace game
