#pragma once
// ZorvikManager: the base of the scene managers and the lifecycle hub.
//
// It owns the loaded save record, walks the lifecycle states one frame after each request, and
// publishes every lifecycle step as a process-wide static event. The events are class-wide: the
// manager of a scene being replaced and the manager of the new scene publish on the same ones.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "game/framework/constant_manager.h"
#include "game/framework/framework_enums.h"
#include "game/framework/gameplay_data.h"
#include "game/framework/self_hand_out.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class ParticleEffect;
class Text;
}  // namespace engine

namespace game {

class GameManager;
class ZorvikTools;

class ZorvikManager : public engine::Behaviour {
public:
    static constexpr int ExecutionOrder() { return ConstantManager::ZorvikManagerOrder; }

    ZorvikManager();

    // The save record; replaced by the loaded one in GameDataLoad. Behaviours share this one
    // instance and change it in place.
    std::shared_ptr<GameplayData> gameplayData;
    GameState gameState = GameState::NONE;  // written only by the state-change routine
    engine::Ref<engine::ParticleEffect> gameOverEffect;
    // The screen overlays (start screen, in-play HUD, win, fail, custom), each optional; an
    // overlay is an animator with the bool parameter "Hide".
    engine::Ref<engine::Animator> gameStartingUI;
    engine::Ref<engine::Animator> gamePlayUI;
    engine::Ref<engine::Animator> gameSuccessUI;
    engine::Ref<engine::Animator> gameFaildUI;
    engine::Ref<engine::Animator> gameCustomUI;
    engine::Ref<engine::Text> levelText;
    std::shared_ptr<const engine::AudioClip> gameWinAudioClip;
    std::shared_ptr<const engine::AudioClip> gameLoseFailAudioClip;
    int totalGivenTask = 0;
    int totalCompletedTask = 0;
    int totalIncompleteTask = 0;
    engine::Ref<game::ZorvikTools> ZorvikTools;  // cached at activation
    bool debugModeOn = false;

    // --- The lifecycle hub. ---
    static inline engine::Event<> OnAddZorvikBehaviour;
    static inline engine::Event<ZorvikManager*> OnSelfDistributionAction;
    static inline engine::Event<GameState> OnChangeGameState;
    static inline engine::Event<> OnNone;
    static inline engine::Event<> OnGameDataLoad;
    static inline engine::Event<> OnGameInitialize;
    static inline engine::Event<> OnGameStart;
    static inline engine::Event<> OnGameOver;
    static inline engine::Event<> OnCompleteTask;
    static inline engine::Event<> OnIncompleteTask;
    static inline engine::Event<> OnPauseGamePlay;
    static inline engine::Event<> OnUnPauseGamePlay;
    static inline engine::Event<KV_TappingType, engine::Vec3> OnTap;
    static inline engine::Event<engine::Vec3> OnDrag;
    static inline engine::Event<KV_SwippingType> OnSwip;
    static inline engine::Event<float> OnZoom;

    // Activation: caches the locator, adds the manager's audio source, and lets the overlays
    // keep their animator state while hidden.
    void Awake() override;
    void Start() override {}
    void OnEnable() override;
    void OnDisable() override;

    virtual void ProcessTapping(KV_TappingType tappingType, engine::Vec3 tapOnWorldSpace);
    virtual void ProcessDragging(engine::Vec3 dragAmount);
    virtual void ProcessSwipping(KV_SwippingType swippingType);
    virtual void ProcessZooming(float zoom);
    virtual void OnCompleteATask();
    virtual void OnIncompleteATask();
    virtual void NextLevel();
    virtual void ReloadLevel();
    // A request: the state's handler runs on the next frame, then the state is logged, stored
    // and published. Requests are never merged or cancelled.
    virtual void ChangeGameState(GameState gameState);
    virtual void None();
    virtual void GameDataLoad();
    virtual void GameInitialize();
    virtual void GameStart();
    virtual void GameOver();
    // Plays the clip on the manager's own source, replacing what it was playing.
    virtual void PlayThisSoundEffect(std::shared_ptr<const engine::AudioClip> audioClip);
    // Writes gameplayData to the save file through the locator's save-file manager.
    virtual void SaveGame();
    virtual void PauseGamePlay();
    // Returns the state that was current before the pause (the argument is not used).
    virtual GameState UnPauseGame(GameState gameState);

    // This manager as the restaurant manager, empty for any other (the boot manager): the class
    // test behaviours make, without the framework knowing the restaurant.
    virtual engine::Ref<GameManager> AsGameManager() { return {}; }

    // Hands this manager to the behaviours that do not hold it yet, so a late one gets the record
    // and state: the others were reached by an earlier hand-out and kept up by the events since.
    void AddZorvikBehaviour();
    int GetModedLevelNumber() const { return 0; }
    int GetLevelMultiplayer() const { return gameplayData->currentLevelNumber; }
    int GetValidLevelIndex() const { return 1; }  // the level scene's build index

protected:
    engine::Routine ChangeState(GameState gameState);
    // Publishes OnSelfDistributionAction(this) to every behaviour and notes who last did and
    // for whom.
    void Distribute();

private:
    static inline SelfHandOut<ZorvikManager> handOut_{OnSelfDistributionAction};

    GameState previousState = GameState::NONE;
    engine::Ref<engine::AudioSource> runtimeAudioSource;
    engine::EventToken addBehaviourToken_ = 0;
};

}  // namespace game
