/*
 * Handles a press, a label's fading and a frame-rate readout, each independent of the others. The
 * two labels look up their text component in Awake and do no work in Update without it.
 */
#include "game/ui_effects/small_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/framework/zorvik_manager.h"

namespace game {

void SoftTouchButton::OnPointerDown(const engine::PointerEventData& e) {
    touched = true;
    pointerID = e.button;
    // The code callback runs before the scene's event list. Calling an empty std::function would
    // throw, hence the check.
    if (ActionButtonFun) ActionButtonFun();
    sceneEventOnTap.Invoke();
}

void ColorBlinkText::Awake() {
    blinkText = GetComponent<engine::Text>();
    // Taken once: Update writes this colour back every frame with a new opacity, so later colour
    // changes made elsewhere are overwritten.
    if (blinkText) selfColor = blinkText->color();
    speed = std::max(speed, 1.0f);
}

void ColorBlinkText::Update() {
    if (!blinkText) return;
    // The absolute value turns each half wave into a full blink, so speed 5 blinks about every
    // 0.63 s. With minimum opacity 0.5, a wave of 0.6 gives 0.5 + 0.5 * 0.6 = 0.8.
    const float wave = std::min(
        1.0f, std::abs(std::sin(static_cast<float>(engine::Time::TimeSinceStart()) * speed)));
    engine::Color c = selfColor;
    c.a = minimumOpacity + (1.0f - minimumOpacity) * wave;
    blinkText->SetColor(c);
}

void FPSDisplay::Awake() {
    ZorvikBehaviour::Awake();
    guiText = GetComponent<engine::Text>();
}

void FPSDisplay::Start() {
    ZorvikBehaviour::Start();
    if (!guiText) {
        engine::Log::Info("UtilityFramesPerSecond needs a GUIText component!");
        SetEnabled(false);
        return;
    }
    timeleft = updateInterval;
}

void FPSDisplay::Update() {
    if (!guiText) return;
    const float dt = engine::Time::DeltaTime();
    // A running average that moves a tenth of the way to each new frame time; unlike the frame
    // rate, it is not restarted per interval.
    deltaTime += (engine::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
    timeleft -= dt;
    // Dividing the time scale by the scaled frame time gives the real rate: at scale 0.5, a 0.02 s
    // frame has dt 0.01, and 0.5 / 0.01 = 50. The check avoids dividing by zero while time is
    // stopped.
    if (dt > 0.0f) accum += engine::Time::TimeScale() / dt;
    ++frames;
    if (timeleft > 0.0f) return;
    const float average = frames > 0 ? accum / static_cast<float>(frames) : 0.0f;
    char line[64];
    std::snprintf(line, sizeof line, "%.2f FPS (%d ms)", static_cast<double>(average),
                  static_cast<int>(deltaTime * 1000.0f));
    guiText->SetText(line);
    if (average < 20.0f) {
        guiText->SetColor(engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    } else if (average < 35.0f) {
        guiText->SetColor(engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f});
    } else {
        guiText->SetColor(engine::Color::White());
    }
    // Starts a new averaging window.
    accum = 0.0f;
    frames = 0;
    timeleft = updateInterval;
}

void FPSDisplay::OnSelfDistributionAction(ZorvikManager* zorvikManager) {
    ZorvikBehaviour::OnSelfDistributionAction(zorvikManager);
    ShowForDebugMode();
}

void FPSDisplay::OnGameInitializing() {
    ZorvikBehaviour::OnGameInitializing();
    ShowForDebugMode();
}

// The label, not the object, is switched, so the display still hears when debug mode changes.
void FPSDisplay::ShowForDebugMode() {
    // Without a manager the label stays hidden.
    if (guiText) guiText->SetEnabled(gameManager && gameManager->debugModeOn);
}

}  // namespace game
