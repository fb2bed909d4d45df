#pragma once
// The dive in the level: the dive hub with its registry first; then, once the diver is in, the
// jetty's boat trips, the sea around the fishing area, the dive boat, the dive's panels and fades.
namespace game::content {

struct LevelScene;

void BuildDiveHub(LevelScene& level);
// Needs the diver registered with the hub.
void BuildDive(LevelScene& level);

}  // namespace game::content
