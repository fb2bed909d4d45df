/*
 * Drives the game through its lifecycle states and tells subscribers about each step. Every change
 * goes through ChangeGameState, whose routine waits a frame, runs the step for that state, then
 * stores and publishes the state. Loading swaps in a new record and hands the manager out again,
 * so behaviours hold that record before they hear of the load. Completing the last given task
 * requests the end of play, where the level advances on success and the record is saved.
 */
#include "game/framework/zorvik_manager.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/framework/savefile_manager.h"
#include "game/framework/scene_manager.h"
#include "game/framework/zorvik_tools.h"

namespace game {

// A record exists from construction, so a behaviour that receives this manager before the load
// does not cache a null one.
ZorvikManager::ZorvikManager() : gameplayData(std::make_shared<GameplayData>()) {}

void ZorvikManager::Awake() {
    ZorvikTools = ZorvikTools::Instance();
    runtimeAudioSource = gameObject().AddComponent<engine::AudioSource>();
    runtimeAudioSource->SetPlayOnAwake(false);
    for (const auto* overlay :
         {&gameStartingUI, &gamePlayUI, &gameSuccessUI, &gameFaildUI, &gameCustomUI}) {
        if (*overlay) (*overlay)->SetKeepAnimatorStateOnDisable(true);
    }
}

void ZorvikManager::OnEnable() {
    // Only an enabled manager answers newcomers; the token lets OnDisable remove exactly this
    // subscription.
    addBehaviourToken_ = OnAddZorvikBehaviour.Subscribe([this] { AddZorvikBehaviour(); });
}

void ZorvikManager::OnDisable() {
    OnAddZorvikBehaviour.Unsubscribe(addBehaviourToken_);
}

void ZorvikManager::AddZorvikBehaviour() {
    // The newcomer has subscribed to the hand-out event just before announcing itself, so it is
    // among those reached here.
    handOut_.ToNewcomers(this);
}

void ZorvikManager::Distribute() {
    // Goes to everyone, even those that hold this manager already, because their cached record
    // pointer may be out of date.
    handOut_.ToAll(this);
}

void ZorvikManager::ProcessTapping(KV_TappingType tappingType, engine::Vec3 tapOnWorldSpace) {
    OnTap.Publish(tappingType, tapOnWorldSpace);
}

void ZorvikManager::ProcessDragging(engine::Vec3 dragAmount) {
    OnDrag.Publish(dragAmount);
}

void ZorvikManager::ProcessSwipping(KV_SwippingType swippingType) {
    OnSwip.Publish(swippingType);
}

void ZorvikManager::ProcessZooming(float zoom) {
    OnZoom.Publish(zoom);
}

void ZorvikManager::OnCompleteATask() {
    ++totalCompletedTask;
    OnCompleteTask.Publish();
    // Tested for equality, so the end is requested once, as the count reaches the total: with 3
    // given tasks, on the third completion. Success is set before the request because GameOver
    // reads it a frame later.
    if (totalCompletedTask == totalGivenTask) {
        gameplayData->gameoverSuccess = true;
        gameplayData->gameEndTime = static_cast<float>(engine::Time::TimeSinceStart());
        ChangeGameState(GameState::GAME_PLAY_ENDED);
    }
}

void ZorvikManager::OnIncompleteATask() {
    // Only counted and announced; an incomplete task does not end the game here.
    ++totalIncompleteTask;
    OnIncompleteTask.Publish();
}

void ZorvikManager::NextLevel() {
    if (ZorvikTools) ZorvikTools->sceneManager->LoadNextLevel();
}

void ZorvikManager::ReloadLevel() {
    if (ZorvikTools) ZorvikTools->sceneManager->ReLoadLevel();
}

void ZorvikManager::ChangeGameState(GameState state) {
    // Returns before anything has changed: gameState keeps its old value until the routine
    // resumes.
    StartRoutine(ChangeState(state));
}

engine::Routine ZorvikManager::ChangeState(GameState state) {
    co_await engine::NextFrame{};
    switch (state) {
        case GameState::NONE:
            None();
            break;
        case GameState::GAME_DATA_LOADED:
            GameDataLoad();
            break;
        case GameState::GAME_INITIALIZED:
            GameInitialize();
            break;
        case GameState::GAME_PLAY_STARTED:
            GameStart();
            break;
        case GameState::GAME_PLAY_ENDED:
            GameOver();
            break;
        case GameState::GAME_PLAY_PAUSED:
            PauseGamePlay();
            break;
        // The state entered is the one that was current before the pause.
        case GameState::GAME_PLAY_UNPAUSED:
            // Replacing `state` here means subscribers are told of the resumed state, not of the
            // unpausing. After a pause during GAME_PLAY_STARTED that state is published again, but
            // GameStart does not run a second time.
            state = UnPauseGame(state);
            break;
    }
    engine::Log::Info("Executing: " + GameStateName(state));
    // Stored only after the step has run, since PauseGamePlay reads gameState as the state to
    // return to. Handlers called by the step therefore still see the old state in the manager.
    gameState = state;
    OnChangeGameState.Publish(state);
}

void ZorvikManager::None() {
    OnNone.Publish();
}

void ZorvikManager::GameDataLoad() {
    if (ZorvikTools) {
        // A new object, so pointers to the former record go stale until Distribute runs. Without
        // ZorvikTools the present record stays in use.
        gameplayData = std::make_shared<GameplayData>(ZorvikTools->savefileManager->LoadGameData());
    }
    Distribute();
    OnGameDataLoad.Publish();
}

void ZorvikManager::GameInitialize() {
    OnGameInitialize.Publish();
}

void ZorvikManager::GameStart() {
    gameplayData->gameStartTime = static_cast<float>(engine::Time::TimeSinceStart());
    OnGameStart.Publish();
}

void ZorvikManager::GameOver() {
    gameplayData->gameEndTime = static_cast<float>(engine::Time::TimeSinceStart());
    OnGameOver.Publish();
    // Advanced after OnGameOver, so its handlers still see the level just played, and before the
    // save: winning level 4 stores 5, losing stores 4.
    if (gameplayData->gameoverSuccess) {
        ++gameplayData->currentLevelNumber;
        PlayThisSoundEffect(gameWinAudioClip);
    } else {
        PlayThisSoundEffect(gameLoseFailAudioClip);
    }
    SaveGame();
}

void ZorvikManager::PlayThisSoundEffect(std::shared_ptr<const engine::AudioClip> audioClip) {
    // With no source or no clip the call is ignored, and a sound already playing is left alone.
    if (!runtimeAudioSource || !audioClip) return;
    runtimeAudioSource->SetClip(std::move(audioClip));
    runtimeAudioSource->Play();
}

void ZorvikManager::SaveGame() {
    if (!ZorvikTools) {
        engine::Log::Error("SaveGame: no ZorvikTools in this run, the record was not saved.");
        return;
    }
    ZorvikTools->savefileManager->SaveGameData(*gameplayData);
}

void ZorvikManager::PauseGamePlay() {
    previousState = gameState;
    OnPauseGamePlay.Publish();
}

// The requested state is not needed; the answer is what PauseGamePlay remembered.
GameState ZorvikManager::UnPauseGame(GameState) {
    OnUnPauseGamePlay.Publish();
    return previousState;
}

}  // namespace game
