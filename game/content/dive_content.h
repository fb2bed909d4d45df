#pragma once
// The sea of the level: the dive hub and its registry, and the dive's scene objects.
namespace game::content {

struct LevelScene;

void BuildDive(LevelScene& level);

}  // namespace game::content
