/*
 * Switches the dive's sun effects and fog as game and dive states change; each handler runs its
 * base version first. The sun lasts from entering the dive to the return to the restaurant, the
 * fog only from the transition to fishing until the dive log.
 */
#include "game/diving/deep_dive_controller.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"

namespace game {

void Deep_Dive_Controller::Awake() {
    UnderwaterGameBehavior::Awake();
    cam = engine::Camera::Main();
    // Render settings are shared by the scene, so the fog starts from a known value here.
    SetFog(false);
}

void Deep_Dive_Controller::ShowSun(bool shown) {
    if (sunSine) sunSine->SetActive(shown);
}

// The fog is on while the diver is in the water, and with it the light that fades with depth.
void Deep_Dive_Controller::SetFog(bool on) {
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.fog = on;
    settings.underwater.enabled = on;
}

void Deep_Dive_Controller::OnGameDataLoad() {
    UnderwaterGameBehavior::OnGameDataLoad();
    vevoDizoStarted = false;
    ShowSun(false);
}

void Deep_Dive_Controller::OnVevoDizoEnter() {
    UnderwaterGameBehavior::OnVevoDizoEnter();
    vevoDizoStarted = true;
    ShowSun(true);
}

void Deep_Dive_Controller::OnRestaurantEnter() {
    UnderwaterGameBehavior::OnRestaurantEnter();
    vevoDizoStarted = false;
    ShowSun(false);
    // Repeats what the dive log already did, so a return that skips the log doesn't leave the
    // restaurant in fog.
    SetFog(false);
}

void Deep_Dive_Controller::FunOnDivingUpgradeState() {
    UnderwaterGameBehavior::FunOnDivingUpgradeState();
    SetFog(false);
}

void Deep_Dive_Controller::FunOnTransitionFromDivingToFishingState() {
    UnderwaterGameBehavior::FunOnTransitionFromDivingToFishingState();
    // Comes on with the transition, before the fishing state itself begins.
    SetFog(true);
}

void Deep_Dive_Controller::FunOnDiveLogSate() {
    UnderwaterGameBehavior::FunOnDiveLogSate();
    SetFog(false);
}

}  // namespace game
