/*
 * Counts the player's colliders inside the trigger, so the panel shows on the first entry and
 * hides, with onLeave called, on the last exit.
 */
#include "game/extras/yard_station.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"

namespace game {

namespace {

bool IsPlayer(const engine::Collider& c) {
    return c.gameObject().CompareTag("Player");
}

}  // namespace

void YardStation::Start() {
    if (panel) panel->SetActive(false);
}

void YardStation::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other) || inside_++ > 0) return;
    engine::Log::Info("Station: " + stationName);
    if (panel) panel->SetActive(true);
}

void YardStation::OnTriggerExit(engine::Collider& other) {
    // An exit with no counted entry is ignored, so the count never drops below zero.
    if (!IsPlayer(other) || inside_ == 0 || --inside_ > 0) return;
    if (panel) panel->SetActive(false);
    if (onLeave) onLeave();
}

}  // namespace game
