#pragma once
// The restaurant's designer records: filled from assets when the level is built, never saved.
#include <string>

#include "engine/core/resources.h"
#include "engine/ui/sprite.h"
#include "game/framework/gameplay_data.h"

namespace game {

enum class Kitchen_Status { FREE = 0, ASSIGNED = 1, COOKING = 2 };
enum class Ingredient_Type { FISH = 0, OLIVE_OIL = 1, JUICE = 2 };
enum class Restaurant_Object_Type {
    KITCHEN = 0,
    CUSTOMER_TABLE = 1,
    JUICE_STATION = 2,
    OLIVE_STATION = 3,
    UPGRADE_STATION = 4
};

struct Ingredient {
    FishType fishType = FishType::Blue_Tang;
    const engine::Template* input_Object = nullptr;  // the raw item
    engine::SpritePtr colorIcon;
    engine::SpritePtr grayIcon;
};

// A dish. `name` equals the dish object's name, which is how eaten and thrown-away dishes are
// told apart.
struct Recipe_Data {
    std::string name;
    engine::SpritePtr colorSushi;
    engine::SpritePtr graySushi;
    const engine::Template* cookdedOutputType = nullptr;  // the dish to produce
    int sellingPrice = 0;
    int givenOrderCount = 0;
    Ingredient ingredient;

    // A copy of every field, with its own ingredient.
    Recipe_Data Extract_Data() const { return *this; }
};

struct Fish_Asset {
    FishType fishType = FishType::Blue_Tang;
    const engine::Template* fish3D = nullptr;  // the fish model
};

// One kitchen's current order.
struct Kitchen_Data {
    Kitchen_Status status = Kitchen_Status::FREE;
    Recipe_Data assigned_Recipe;
    int total_Order_Placed = 0;
    int total_Indrediant_Given = 0;
    int total_Cooked_Delivered = 0;

    bool Is_Done_Job() const { return total_Cooked_Delivered >= assigned_Recipe.givenOrderCount; }
};

}  // namespace game
