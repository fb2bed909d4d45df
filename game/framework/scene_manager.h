#pragma once
// SceneManager: loads scenes behind a full-screen transition. LoadLevel fires the transition's
// "in" trigger; when the "in" animation has covered the screen it calls OnFadeInComplete, which
// loads the scene; every loaded scene fires the "out" trigger, whose end calls
// OnFadeOutComplete. isBusy spans the whole sequence.
#include <string>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "game/framework/framework_enums.h"

namespace engine {
class Animator;
class Scene;
}  // namespace engine

namespace game {

class ZorvikTools;

class SceneManager : public engine::Behaviour {
public:
    KV_Scene_Transition_Type kV_Scene_Transition_Type = KV_Scene_Transition_Type::FADE;
    engine::Ref<game::ZorvikTools> owner;  // set by the locator at activation
    bool isBusy = false;
    engine::Ref<engine::Animator> sceneFadeanimator;  // found on the same object when not set
    std::string levelToLoadByName;
    int levelToLoadByIndex = 0;
    float lastPauseValue = 1.0f;
    LoadSceneType loadLevelType = LoadSceneType::LOAD_BY_INDEX;

    static constexpr const char* FadeIn = "FadeIn";
    static constexpr const char* FadeOut = "FadeOut";
    static constexpr const char* SlideIn = "SlideIn";
    static constexpr const char* SlideOut = "SlideOut";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Remember the target, set isBusy and start the "in" transition. They do not check isBusy.
    void LoadLevel(const std::string& levelName);
    void LoadLevel(int levelIndex);
    // Ignored while busy.
    void ReLoadLevel();
    // The next build index when it exists and is at most 2, else 1; ignored while busy.
    void LoadNextLevel();
    int GetLevelIndex() const;
    std::string GetLevelName() const;
    // The transition trigger for this manager's type; empty for an unknown type.
    std::string GetTransitionType(bool transitionIn) const;

    // Called by the transition animation.
    void OnFadeInComplete();
    void OnFadeOutComplete();

private:
    // The "in" and "out" trigger of a type; empty for an unknown one.
    static std::pair<std::string, std::string> Triggers(KV_Scene_Transition_Type type);
    void PlayTransition(bool transitionIn);
    void OnSceneLoaded(engine::Scene& scene);

    engine::EventToken sceneLoadedToken_ = 0;
};

}  // namespace game
