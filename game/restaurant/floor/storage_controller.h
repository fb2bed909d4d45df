#pragma once
// StorageController: the trigger zone in front of a storage. Its layer tells a walking
// character what the zone is for (LAYER_INPUT_SENSOR: put items in, LAYER_OUTPUT_SENSOR: take
// items out); `collectionType` tells it how.
#include <cstdint>

#include "engine/core/game_object.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Collider;
}

namespace game {

class Storage;

enum class Storage_Controller_Type { MOMENTUM = 0, ALL_IN = 1 };

// True when `layer` is one of the layers in `mask`.
inline bool LayerInMask(std::uint32_t mask, int layer) {
    return (mask | (1u << static_cast<unsigned>(layer))) == mask;
}

class StorageController : public ZorvikBehaviour {
public:
    std::uint32_t usersLayer = 0;
    Storage_Controller_Type collectionType = Storage_Controller_Type::MOMENTUM;
    Storage* storage = nullptr;
    engine::Ref<engine::GameObject> currentUser;

    bool May_I_Use(const engine::Collider& collider) const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

// A claimable sensor zone: the first qualifying object that asks may use it until it leaves.
class ClaimableZone : public ZorvikBehaviour {
public:
    std::uint32_t layerMask = 0;
    Storage* storage = nullptr;
    engine::Ref<engine::GameObject> captured_Guy;

    bool May_I_Use(const engine::Collider& collider);
    void OnTriggerExit(engine::Collider& other) override;
};

class Input_Controller : public ClaimableZone {};
class Output_Controller : public ClaimableZone {};

}  // namespace game
