#pragma once
// Waiter_Unlocker: each one in the scene (placed, or created by a building site) allows one more
// waiter for the rest of the run.
#include "game/framework/zorvik_behaviour.h"

namespace game {

class Waiter_Unlocker : public ZorvikBehaviour {
public:
    void Start() override;
};

}  // namespace game
