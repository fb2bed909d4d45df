/*
 * Listens to its storage while enabled and passes the name of each announced object to the game
 * manager as a consumed dish. Separately, the trigger callbacks track one permitted visitor in
 * currentUser, which Update mirrors into the animator's Open flag.
 */
#include "game/restaurant/floor/trash.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/storage_controller.h"

namespace game {

void Trash::OnEnable() {
    ZorvikBehaviour::OnEnable();
    if (StorageController && StorageController->storage) {
        resourceToken_ = StorageController->storage->OnResourceUpdate.Subscribe(
            [this](engine::GameObject* go) { ResourceUpdate(go); });
    }
}

void Trash::OnDisable() {
    if (StorageController && StorageController->storage && resourceToken_) {
        StorageController->storage->OnResourceUpdate.Unsubscribe(resourceToken_);
    }
    // Zero stands for no subscription, so a repeated disable doesn't unsubscribe twice.
    resourceToken_ = 0;
    ZorvikBehaviour::OnDisable();
}

void Trash::ResourceUpdate(engine::GameObject* go) {
    if (!go || !gm) return;
    gm->Consummed_Dish(go->name());
}

bool Trash::May_I_Use(const engine::Collider& collider) const {
    return LayerInMask(usersLayer, collider.gameObject().layer());
}

void Trash::Update() {
    // In any other state the flag keeps its last value.
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    if (anim) anim->SetBool("Open", static_cast<bool>(currentUser));
}

void Trash::OnTriggerEnter(engine::Collider& other) {
    // A later visitor never replaces the tracked one, so its exit changes nothing.
    if (!currentUser && May_I_Use(other)) currentUser = &other.gameObject();
}

void Trash::OnTriggerExit(engine::Collider& other) {
    if (currentUser == &other.gameObject()) currentUser.Reset();
}

}  // namespace game
