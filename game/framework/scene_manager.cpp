/*
 * Runs a scene change as a chain: PlayTransition(true), OnFadeInComplete, the load, OnSceneLoaded,
 * PlayTransition(false), OnFadeOutComplete. With an animator and a trigger, animation events call
 * the two completion steps; otherwise PlayTransition calls them directly, so both cases share one
 * path. The target and loadLevelType must be set before the chain starts, because OnFadeInComplete
 * reads them later. A scene loaded by other code also plays the "out" half while this component is
 * enabled.
 */
#include "game/framework/scene_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace game {

void SceneManager::Awake() {
    if (!sceneFadeanimator) sceneFadeanimator = GetComponent<engine::Animator>();
    if (sceneFadeanimator) {
        // The chain waits on these two event names: if an animation never raises them, the load or
        // the clearing of isBusy does not happen.
        sceneFadeanimator->AddEventHandler("OnFadeInComplete", this,
                                           [this] { OnFadeInComplete(); });
        sceneFadeanimator->AddEventHandler("OnFadeOutComplete", this,
                                           [this] { OnFadeOutComplete(); });
    }
}

void SceneManager::OnEnable() {
    // The handler captures `this`, so the token is kept for OnDisable to remove it.
    sceneLoadedToken_ = engine::SceneManager::SceneLoaded().Subscribe(
        [this](engine::Scene& scene) { OnSceneLoaded(scene); });
}

void SceneManager::OnDisable() {
    engine::SceneManager::SceneLoaded().Unsubscribe(sceneLoadedToken_);
}

void SceneManager::LoadLevel(const std::string& levelName) {
    levelToLoadByName = levelName;
    loadLevelType = LoadSceneType::LOAD_BY_NAME;
    // Set before PlayTransition, which without an animator starts the load inside this call;
    // setting it afterwards could overwrite the false from OnFadeOutComplete.
    isBusy = true;
    PlayTransition(true);
}

void SceneManager::LoadLevel(int levelIndex) {
    levelToLoadByIndex = levelIndex;
    loadLevelType = LoadSceneType::LOAD_BY_INDEX;
    isBusy = true;
    PlayTransition(true);
}

void SceneManager::ReLoadLevel() {
    if (!isBusy) LoadLevel(GetLevelIndex());
}

void SceneManager::LoadNextLevel() {
    if (isBusy) return;
    const int next = GetLevelIndex() + 1;
    // With three scenes in the build, 0 leads to 1, 1 to 2, and 2 wraps to 1 because 3 is out of
    // range. With two scenes, 1 leads back to 1.
    LoadLevel(next < engine::SceneManager::SceneCountInBuildSettings() && next <= 2 ? next : 1);
}

int SceneManager::GetLevelIndex() const {
    return engine::SceneManager::ActiveScene().buildIndex();
}

std::string SceneManager::GetLevelName() const {
    return engine::SceneManager::ActiveScene().name();
}

std::pair<std::string, std::string> SceneManager::Triggers(KV_Scene_Transition_Type type) {
    switch (type) {
        case KV_Scene_Transition_Type::FADE:
            return {FadeIn, FadeOut};
        case KV_Scene_Transition_Type::HORIZONTAL_SLIDE:
        case KV_Scene_Transition_Type::VERTICAL_SLIDE:
            return {SlideIn, SlideOut};
    }
    // Reached by a value outside the enumeration; the two empty strings make PlayTransition cut.
    return {};
}

std::string SceneManager::GetTransitionType(bool transitionIn) const {
    // Only logs: Triggers still gives the slide pair for this type, so the transition plays as the
    // horizontal one does.
    if (kV_Scene_Transition_Type == KV_Scene_Transition_Type::VERTICAL_SLIDE) {
        engine::Log::Error("Vertical Scene Transition effect is not implemented.");
    }
    const auto [in, out] = Triggers(kV_Scene_Transition_Type);
    return transitionIn ? in : out;
}

void SceneManager::OnFadeInComplete() {
    if (loadLevelType == LoadSceneType::LOAD_BY_INDEX) {
        engine::SceneManager::LoadScene(levelToLoadByIndex);
    } else {
        engine::SceneManager::LoadScene(levelToLoadByName);
    }
}

void SceneManager::OnFadeOutComplete() {
    isBusy = false;
}

void SceneManager::OnSceneLoaded(engine::Scene&) {
    PlayTransition(false);
}

void SceneManager::PlayTransition(bool transitionIn) {
    const std::string trigger = GetTransitionType(transitionIn);
    if (sceneFadeanimator && !trigger.empty()) {
        // An "out" still pending from a scene loaded this frame must not undo this "in".
        const auto [in, out] = Triggers(kV_Scene_Transition_Type);
        sceneFadeanimator->ResetTrigger(transitionIn ? out : in);
        sceneFadeanimator->SetTrigger(trigger);
        return;
    }
    // Without a transition animator (or a trigger) the transition is a cut.
    if (transitionIn) {
        OnFadeInComplete();
    } else {
        OnFadeOutComplete();
    }
}

}  // namespace game
