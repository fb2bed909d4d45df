#pragma once
// The restaurant floor of the level: kitchens, building sites in their unlock order, the money
// counter, the menu and upgrade panels, the trash, the player and the follow camera, built from
// assets/restaurant_floor.json.
#include "game/content/level_scene.h"

namespace game {

// Registers the floor's templates and builds the floor into the level being built. A bad asset
// throws content::AssetError naming the file, the JSON path and what is wrong.
void BuildRestaurantFloor(content::LevelScene& level);

}  // namespace game
