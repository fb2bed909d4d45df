#pragma once
// The diver and the sea's life in the level: the fishing area below the water, the diver with
// its gear and harpoon, the dive camera, and the flocks at their depths (assets/diver_gear.json
// and assets/sea_life.json). Runs after the dive hub is built and registers the diver's parts
// with its TransitionsMaster.
#include <memory>

#include "game/diving/fish_data.h"

namespace game::content {

struct LevelScene;

void BuildDiver(LevelScene& level);
// The fish kinds' records with their pictures, as the flocks' fish hold them.
std::shared_ptr<const FishDataPredefinedSO> FishKinds();

}  // namespace game::content
