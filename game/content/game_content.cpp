#include "game/content/game_content.h"

#include "engine/core/scene.h"

namespace game {

void RegisterContent() {
    engine::SceneManager::Register(0, "Boot", [](engine::Scene&) {});
}

}  // namespace game
