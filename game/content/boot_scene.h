#pragma once
// The boot scene (build index 0): the boot manager, which loads or creates the save and then
// hands over to the level scene, and a title card to look at meanwhile.
#include <string>

namespace engine {
class Scene;
}  // namespace engine

namespace game::content {

void BuildBootScene(engine::Scene& scene, const std::string& title);

}  // namespace game::content
