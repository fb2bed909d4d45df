#pragma once
// ChairTable_Controller: on a two-seat table, hides a seat's drop zone as soon as something is
// put on or taken from that seat's storage, so a drop zone shows only between an order and its
// delivery.
#include "engine/core/event.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class StorageController;

class ChairTable_Controller : public ZorvikBehaviour {
public:
    StorageController* left_Storage_Controller = nullptr;
    StorageController* right_Storage_Controller = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventToken leftToken_ = 0;
    engine::EventToken rightToken_ = 0;
};

}  // namespace game
