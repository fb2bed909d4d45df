#include "game/framework/boot_manager.h"

#include "engine/core/scene.h"

#include "game/framework/function_manager.h"
#include "game/framework/scene_manager.h"
#include "game/framework/zorvik_tools.h"

namespace game {

void BootManager::Awake() {
    ZorvikManager::Awake();
    ChangeGameState(GameState::GAME_DATA_LOADED);
}

void BootManager::GameDataLoad() {
    ZorvikManager::GameDataLoad();
    OnSDKReady();
}

void BootManager::OnSDKReady() {
    // The level builds a slice a frame while the boot screen shows, and is ready when called.
    engine::SceneManager::Preload(GetValidLevelIndex());
    if (!ZorvikTools) return;
    ZorvikTools->functionManager->ExecuteAfterWaiting(kLevelLoadDelaySeconds, this,
                                                      &BootManager::LoadValidLevel);
}

void BootManager::LoadValidLevel() {
    if (ZorvikTools) ZorvikTools->sceneManager->LoadLevel(GetValidLevelIndex());
}

}  // namespace game
