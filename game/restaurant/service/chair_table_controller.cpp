/*
 * Starts with both drop zones hidden and, while enabled, hides a seat's zone again at each change
 * of that seat's storage. The subscriptions last from OnEnable to OnDisable, which hands the
 * tokens back so that they do not pile up.
 */
#include "game/restaurant/service/chair_table_controller.h"

#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/storage_controller.h"

namespace game {

namespace {

void HideZone(StorageController* zone) {
    if (zone) zone->gameObject().SetActive(false);
}

// Returns 0 for a seat without a zone or storage, which StopHiding reads as nothing to
// unsubscribe.
engine::EventToken HideOnChange(StorageController* zone) {
    if (!zone || !zone->storage) return 0;
    return zone->storage->OnResourceUpdate.Subscribe(
        [zone](engine::GameObject*) { HideZone(zone); });
}

void StopHiding(StorageController* zone, engine::EventToken token) {
    if (zone && zone->storage && token) zone->storage->OnResourceUpdate.Unsubscribe(token);
}

}  // namespace

void ChairTable_Controller::Awake() {
    ZorvikBehaviour::Awake();
    HideZone(left_Storage_Controller);
    HideZone(right_Storage_Controller);
}

void ChairTable_Controller::OnEnable() {
    ZorvikBehaviour::OnEnable();
    leftToken_ = HideOnChange(left_Storage_Controller);
    rightToken_ = HideOnChange(right_Storage_Controller);
}

void ChairTable_Controller::OnDisable() {
    ZorvikBehaviour::OnDisable();
    StopHiding(left_Storage_Controller, leftToken_);
    StopHiding(right_Storage_Controller, rightToken_);
    leftToken_ = rightToken_ = 0;
}

}  // namespace game
