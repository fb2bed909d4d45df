#pragma once
// The restaurant floor of the level: kitchens, building sites in their unlock order, the money
// counter, the menu and upgrade panels, the trash, the player and the follow camera, built from
// assets/restaurant_floor.json.
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GameManager;

struct RestaurantFloorShell {
    GameManager* gameManager = nullptr;
    engine::Transform* screenCanvas = nullptr;  // the level's screen canvas
    engine::GameObject* camera = nullptr;       // the main camera; it gets the follower
};

// Registers the floor's templates and builds the floor into the scene being built. A bad asset
// throws std::runtime_error naming the file, the JSON path and what is wrong.
void BuildRestaurantFloor(const RestaurantFloorShell& shell);

// The path of a file in the assets folder.
std::string AssetPath(const std::string& fileName);

}  // namespace game
