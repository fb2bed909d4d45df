#pragma once
// The extras scene (build index 2): a small yard, seen by a camera that orbits the player, with
// one station for each feature the level does not use: painting and mesh editing, the
// watcher's view cone, the combat range, the small motion extras, and the interface helpers.
// It keeps its own record and never touches the player's restaurant progress.
namespace engine {
class Scene;
}  // namespace engine

namespace game::content {

inline constexpr int kExtrasSceneIndex = 2;

void BuildExtrasScene(engine::Scene& scene);

}  // namespace game::content
