#pragma once
// InitilaCash: the pile of banknotes lying in the restaurant at the very first start. It spins
// and bobs until the player walks into it; then the notes jump to the player one by one, each
// adding 1 to the money counter. A stored key marks it collected, so it never shows again.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Collider;
class Outline;
}  // namespace engine

namespace game {

class InitilaCash : public ZorvikBehaviour {
public:
    float rotateSpeed = 200.0f;  // degrees per second
    float updownSpeed = 50.0f;   // radians per second of the bobbing
    float upDownLimit = 1.0f;    // bobbing amplitude
    std::string initilaCash = "__InitilaCash";
    int perDollarValue = 1;
    bool notCollectedYet = true;
    float initialPosition_Y = 0.0f;
    engine::Outline* outline = nullptr;  // the pile's highlight

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Collect(engine::Ref<engine::GameObject> player);
};

}  // namespace game
