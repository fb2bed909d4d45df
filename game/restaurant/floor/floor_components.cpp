/*
 * Holds two small scene behaviours. Restaurant_Manager switches the sunSine object with the enter
 * events and turns the first press after initialisation into a request to start play. RandomColor
 * gives its renderer a private material and recolours it at intervals.
 */
#include "game/restaurant/floor/floor_components.h"

#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/restaurant/floor/game_manager.h"

namespace game {

void Restaurant_Manager::OnRestaurantEnter() {
    ZorvikBehaviour::OnRestaurantEnter();
    restaurantStarted = true;
    if (sunSine) sunSine->SetActive(true);
}

void Restaurant_Manager::OnVevoDizoEnter() {
    ZorvikBehaviour::OnVevoDizoEnter();
    restaurantStarted = false;
    if (sunSine) sunSine->SetActive(false);
}

void Restaurant_Manager::Update() {
    if (gameState != GameState::GAME_INITIALIZED || !engine::Input::GetMouseButtonDown(0) || !gm)
        return;
    gm->ChangeGameState(GameState::GAME_PLAY_STARTED);
    // The request takes effect a frame later, so the local state moves on now; otherwise another
    // press in between would send a second request.
    gameState = GameState::GAME_PLAY_STARTED;
}

void RandomColor::Start() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer || !mat) return;
    // A clone keeps the recolouring away from other users of mat. own_ is set before the move,
    // which empties copy.
    std::shared_ptr<engine::Material> copy = mat->Clone();
    own_ = copy;
    renderer->SetMaterial(std::move(copy));
    lastChange_ = engine::Time::TimeSinceStart();
}

void RandomColor::Update() {
    // Stays idle when Start found no renderer or material.
    if (!own_ || engine::Time::TimeSinceStart() - lastChange_ <= changeInterval) return;
    own_->SetColor("_BaseColor", engine::Color{engine::Random::Range(0.0f, 1.0f),
                                               engine::Random::Range(0.0f, 1.0f),
                                               engine::Random::Range(0.0f, 1.0f), 1.0f});
    lastChange_ = engine::Time::TimeSinceStart();
}

}  // namespace game
