#pragma once
// The restaurant floor of the level: kitchens, building sites in their unlock order, the money
// counter, the menu and upgrade panels, the trash, the player and the follow camera, built from
// assets/restaurant_floor.json.
#include <vector>

#include "game/content/level_scene.h"

namespace game {

// The floor's parts of the level's build, in order: the first reads the asset and registers the
// floor's templates, the next ones make the recipe catalogue a share of the fish at a time, the
// last builds the floor. A bad asset throws content::AssetError naming the file, the JSON path
// and what is wrong.
std::vector<content::LevelPart> RestaurantFloorParts();

}  // namespace game
