#pragma once
// The game's content: every scene and template, registered with the engine before it boots.

namespace game {

// Registers the scenes (build index 0 is the boot scene) and the object templates.
void RegisterContent();

}  // namespace game
