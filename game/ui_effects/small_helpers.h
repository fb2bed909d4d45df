#pragma once
// Small interface helpers: a button that acts on the press itself, a blinking label and a
// frame-rate label for development builds.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/pointer.h"
#include "game/framework/zorvik_behaviour.h"
#include "game/ui_effects/pellor_callback.h"

namespace engine {
class Text;
}

namespace game {

// Acts when the press begins, not when it ends; the release does nothing.
class SoftTouchButton : public engine::Behaviour, public engine::PointerHandler {
public:
    std::function<void()> ActionButtonFun;
    SceneEvent sceneEventOnTap;

    void OnPointerDown(const engine::PointerEventData& e) override;

private:
    bool touched = false;
    int pointerID = 0;
};

// Blinks its label's opacity between `minimumOpacity` and 1.
class ColorBlinkText : public engine::Behaviour {
public:
    float minimumOpacity = 0.5f;
    float speed = 5.0f;  // at least 1

    void Awake() override;
    void Update() override;

private:
    engine::Text* blinkText = nullptr;
    engine::Color selfColor = engine::Color::White();
};

// Frames per second and milliseconds per frame, averaged over `updateInterval`; red below 20,
// yellow below 35. Drawn only while the lifecycle manager is in debug mode.
class FPSDisplay : public ZorvikBehaviour {
public:
    float updateInterval = 0.5f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnSelfDistributionAction(ZorvikManager* zorvikManager) override;
    void OnGameInitializing() override;

private:
    void ShowForDebugMode();

    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;
    float deltaTime = 0.0f;
    engine::Text* guiText = nullptr;
};

}  // namespace game
