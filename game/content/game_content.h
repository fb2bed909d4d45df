#pragma once
// The game's content: every scene and template, registered with the engine before it boots.

namespace game {

// Registers the locator's template and the start-up hook that creates it, the scenes (build
// index 0 the boot scene, 1 the level, 2 the extras yard) and the summary's game keys. Reads the
// designer data first: a bad asset throws content::AssetError naming the file, the JSON path and
// the problem.
void RegisterContent();

}  // namespace game
