#pragma once
// Small components of the restaurant floor.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Material;
}

namespace game {

// The restaurant floor itself: shows the sun while the restaurant is on, and turns the first
// tap on the start screen into the start of play.
class Restaurant_Manager : public ZorvikBehaviour {
public:
    engine::GameObject* sunSine = nullptr;
    bool restaurantStarted = false;

    void OnRestaurantEnter() override;
    void OnVevoDizoEnter() override;
    void Update() override;
};

// Marks floor that the navigation surface leaves out.
class Non_Walkable_Area : public engine::Component {};

// Gives its renderer a private copy of `mat` and a new random base colour every interval.
class RandomColor : public engine::Behaviour {
public:
    float changeInterval = 1.0f;
    std::shared_ptr<engine::Material> mat;

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::Material> own_;  // the renderer's private copy
    double lastChange_ = 0.0;
};

}  // namespace game
