/*
 * Brings the yard into play by itself: activation, data load and initialisation each end by
 * requesting the following state. The start and end of play then only switch overlays.
 */
#include "game/extras/extras_manager.h"

#include "engine/anim/animator.h"

namespace game {

void ExtrasManager::Awake() {
    ZorvikManager::Awake();
    ChangeGameState(GameState::GAME_DATA_LOADED);
}

void ExtrasManager::GameDataLoad() {
    Distribute();
    // Published after the hand-out, so listeners run once the record has been distributed.
    OnGameDataLoad.Publish();
    ChangeGameState(GameState::GAME_INITIALIZED);
}

void ExtrasManager::GameInitialize() {
    ZorvikManager::GameInitialize();
    ChangeGameState(GameState::GAME_PLAY_STARTED);
}

void ExtrasManager::GameStart() {
    ZorvikManager::GameStart();
    SetOverlayHidden(gamePlayUI, false);
}

void ExtrasManager::GameOver() {
    ZorvikManager::GameOver();
    SetOverlayHidden(gamePlayUI, true);
    SetOverlayHidden(gameplayData->gameoverSuccess ? gameSuccessUI : gameFaildUI, false);
}

void ExtrasManager::SetOverlayHidden(const engine::Ref<engine::Animator>& overlay, bool hidden) {
    // An overlay that is not set is skipped.
    if (overlay) overlay->SetBool(ConstantManager::HIDE, hidden);
}

}  // namespace game
