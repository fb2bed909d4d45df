/*
 * Measures how long the player stays in the sail zone and asks the game manager for the departure
 * when the wait is complete. Trigger events switch the count on and off, Update advances it, and
 * every change of the time is passed on to the gauge.
 */
#include "game/restaurant/floor/sail_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "game/restaurant/floor/game_manager.h"

namespace game {

void Sail_Controller::OnEnable() {
    ZorvikBehaviour::OnEnable();
    Reset_Timer();
}

void Sail_Controller::Reset_Timer() {
    onZone = false;
    currentTime = 0.0f;
    ShowFill();
}

void Sail_Controller::ShowFill() {
    if (!fillImage) return;
    // A wait of 1.5 s out of 3 s fills half. A zero wait would divide by zero, so it shows an
    // empty gauge.
    fillImage->SetFillAmount(timeToOpenSail > 0.0f ? currentTime / timeToOpenSail : 0.0f);
}

void Sail_Controller::OnTriggerEnter(engine::Collider& other) {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    if (other.gameObject().layer() != ConstantManager::LAYER_PLAYER) return;
    onZone = true;
    currentTime = 0.0f;
    ShowFill();
}

void Sail_Controller::OnTriggerExit(engine::Collider& other) {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    if (other.gameObject().layer() != ConstantManager::LAYER_PLAYER) return;
    onZone = false;
    currentTime = 0.0f;
    ShowFill();
}

void Sail_Controller::Update() {
    // Outside active play the time stands still but is not cleared.
    if (gameState != GameState::GAME_PLAY_STARTED || !onZone) return;
    currentTime += engine::Time::DeltaTime();
    ShowFill();
    if (currentTime < timeToOpenSail) return;
    if (gm) gm->Go_RestaurantToBoat();
    // Clearing onZone as well as the time stops the count, so the player must enter the zone again
    // before another departure can be announced.
    Reset_Timer();
}

}  // namespace game
