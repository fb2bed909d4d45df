#pragma once
// CashCounter: marks a pay point (a CustomerService object carrying it is a pay point) and keeps
// who stands at the counter: customers pay in notes only while someone is there.
#include "engine/core/game_object.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Collider;
}

namespace game {

class Storage;

class CashCounter : public ZorvikBehaviour {
public:
    Storage* cashStorage = nullptr;
    engine::Ref<engine::GameObject> counterManager;  // the player standing at the counter

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
