#pragma once
// BootManager: the manager of the boot scene (build index 0). It loads the save record,
// publishes it, starts building the level scene, and 1.5 s later loads it behind the transition.
#include "game/framework/zorvik_manager.h"

namespace game {

class BootManager : public ZorvikManager {
public:
    static constexpr float kLevelLoadDelaySeconds = 1.5f;

    // The base activation, then a request for GAME_DATA_LOADED.
    void Awake() override;
    // The base data load, then OnSDKReady.
    void GameDataLoad() override;
    // Starts building the level scene and schedules its load.
    void OnSDKReady();

private:
    void LoadValidLevel();
};

}  // namespace game
