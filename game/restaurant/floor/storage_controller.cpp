/*
 * Gives a zone to one user at a time, in two ways. StorageController takes its user by itself on
 * trigger entry, while a ClaimableZone is taken by the object that asks; both let go when that
 * same object leaves.
 */
#include "game/restaurant/floor/storage_controller.h"

#include "engine/physics/collider.h"

namespace game {

bool StorageController::May_I_Use(const engine::Collider& collider) const {
    return LayerInMask(usersLayer, collider.gameObject().layer());
}

void StorageController::OnTriggerEnter(engine::Collider& other) {
    if (!currentUser && May_I_Use(other)) currentUser = &other.gameObject();
}

void StorageController::OnTriggerExit(engine::Collider& other) {
    if (currentUser == &other.gameObject()) currentUser.Reset();
}

// Unlike the StorageController test, a true answer also claims the zone, so the holder gets false
// if it asks again during its stay.
bool ClaimableZone::May_I_Use(const engine::Collider& collider) {
    if (captured_Guy || !LayerInMask(layerMask, collider.gameObject().layer())) return false;
    captured_Guy = &collider.gameObject();
    return true;
}

void ClaimableZone::OnTriggerExit(engine::Collider& other) {
    if (captured_Guy == &other.gameObject()) captured_Guy.Reset();
}

}  // namespace game
