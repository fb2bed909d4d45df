#pragma once
// ExtrasManager: the lifecycle manager of the extras yard. It walks the lifecycle to play at
// once, with a record of its own that is never written: the yard never touches the player's
// restaurant progress. When the watcher ends play, the fail overlay offers another go.
#include "game/framework/zorvik_manager.h"

namespace game {

class ExtrasManager : public ZorvikManager {
public:
    // The base activation, then a request for GAME_DATA_LOADED.
    void Awake() override;
    // Keeps the fresh record instead of reading the save file, and hands it out.
    void GameDataLoad() override;
    void GameInitialize() override;
    void GameStart() override;
    void GameOver() override;
    // The yard's record stays in memory.
    void SaveGame() override {}

private:
    void SetOverlayHidden(const engine::Ref<engine::Animator>& overlay, bool hidden);
};

}  // namespace game
