#pragma once
// Trash: a storage front whose every received item counts as a consumed dish.
#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

class StorageController;

class Trash : public ZorvikBehaviour {
public:
    game::StorageController* StorageController = nullptr;
    std::uint32_t usersLayer = 0;
    engine::Animator* anim = nullptr;
    engine::Ref<engine::GameObject> currentUser;

    void ResourceUpdate(engine::GameObject* go);
    bool May_I_Use(const engine::Collider& collider) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::EventToken resourceToken_ = 0;
};

}  // namespace game
