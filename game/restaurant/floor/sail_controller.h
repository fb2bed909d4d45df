#pragma once
// Sail_Controller: the sail zone on the jetty. While the player stands in it the gauge fills;
// when it is full the restaurant manager announces the departure, once per completed wait.
// Stepping out empties the gauge.
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Image;
}

namespace game {

class Sail_Controller : public ZorvikBehaviour {
public:
    engine::Image* fillImage = nullptr;  // its fill shows the wait
    float timeToOpenSail = 3.0f;
    bool onZone = false;
    float currentTime = 0.0f;

    // Every activation starts with an empty gauge.
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Reset_Timer();
    void ShowFill();
};

}  // namespace game
