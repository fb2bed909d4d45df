#pragma once
// Cashier: the cashier figure; it takes a payment pose when a customer passes during play.
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

class Cashier : public ZorvikBehaviour {
public:
    engine::Animator* anim = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
