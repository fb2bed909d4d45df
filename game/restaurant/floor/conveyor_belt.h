#pragma once
// Conveyor_Belt: produces one kind of item on its own, one at a time, onto the storage at its
// end while that storage has room; the belt texture scrolls one length per item.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Material;
}

namespace game {

class Storage;

class Conveyor_Belt : public ZorvikBehaviour {
public:
    float convertingTime = 1.0f;
    const engine::Template* resourcePrefab = nullptr;
    engine::Transform* creatingPoint = nullptr;
    engine::Transform* destinationPoint = nullptr;
    Storage* storage = nullptr;
    std::shared_ptr<engine::Material> rollingMaterial;

    float currentProcess = 1.0f;
    bool belt_Is_Producing = false;
    engine::Ref<engine::GameObject> createdResource;
    float angle = 0.0f;

    void Update() override;

private:
    engine::Routine Production();
};

}  // namespace game
