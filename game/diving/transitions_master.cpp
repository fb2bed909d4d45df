/*
 * Publishes the registry at activation and gives development money on a key press.
 */
#include "game/diving/transitions_master.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"

namespace game {

namespace {
constexpr std::uint64_t kDevelopmentMoney = 1000;
constexpr float kCountUpSeconds = 2.0f;
}  // namespace

void TransitionsMaster::Awake() {
    // Until this runs, lookups such as the camera's Point find no registry and give null.
    instance = this;
}

void TransitionsMaster::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::kT)) return;
    // The scene is searched only on the key press, not in every frame.
    auto* gm = engine::GameObject::FindObjectOfType<GameManager>();
    if (gm && gm->dollarCurrency)
        gm->dollarCurrency->AddCurrency(kDevelopmentMoney, kCountUpSeconds);
}

}  // namespace game
