#pragma once
// The diver and the sea's life in the level: the fishing area below the water, the diver with
// its gear and harpoon, the dive camera, and the flocks at their depths (assets/diver_gear.json
// and assets/sea_life.json). Runs after the dive hub is built and registers the diver's parts
// with its TransitionsMaster.
namespace game::content {

struct LevelScene;

void BuildDiver(LevelScene& level);

}  // namespace game::content
