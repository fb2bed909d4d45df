/*
 * Turns and bobs a pile of notes until the player touches it, then pays it out note by note.
 * FixedUpdate animates the pile, OnTriggerEnter claims it once and starts the Collect routine, and
 * Collect detaches the children until none is left. One stored key links runs: the trigger writes
 * it, and Awake removes the pile when it finds it.
 */
#include "game/restaurant/service/initila_cash.h"

#include <cmath>

#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/outline.h"
#include "engine/tween/tween.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"

namespace game {

namespace {

constexpr float kNoteJumpPower = 0.25f;
constexpr float kNoteJumpSeconds = 0.15f;
constexpr float kAbovePlayer = 0.5f;

}  // namespace

void InitilaCash::Awake() {
    ZorvikBehaviour::Awake();
    initialPosition_Y = transform().position().y;
    // The key's presence decides, whatever value it holds.
    if (engine::Settings::HasKey(initilaCash)) engine::Destroy(&gameObject());
}

void InitilaCash::FixedUpdate() {
    const float turn = engine::Time::FixedDeltaTime() * rotateSpeed;
    for (engine::Transform* note : transform().children())
        note->Rotate(engine::Vec3{0.0f, turn, 0.0f});
    engine::Vec3 position = transform().position();
    // The height is worked out afresh from the stored start height, so the steps cannot add up to
    // a drift: with a limit of 1 it stays within 1 unit of the start.
    position.y =
        initialPosition_Y +
        upDownLimit * std::sin(updownSpeed * static_cast<float>(engine::Time::TimeSinceStart()));
    transform().SetPosition(position);
}

void InitilaCash::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer() != ConstantManager::LAYER_PLAYER || !notCollectedYet) return;
    notCollectedYet = false;
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    // Stored before the notes fly, so a run that ends midway does not bring the pile back.
    engine::Settings::SetInt(initilaCash, 1);
    StartRoutine(Collect(&other.gameObject()));
}

engine::Routine InitilaCash::Collect(engine::Ref<engine::GameObject> player) {
    if (transform().childCount() == 1 && outline) outline->SetEnabled(false);
    co_await engine::NextFrame{};
    while (transform().childCount() > 0) {
        engine::Transform* note = transform().GetChild(0);
        // Detaching lowers childCount, which is what ends the loop, and makes the next note child
        // 0.
        note->SetParent(nullptr, true);
        if (GameManager* manager = gm.Get(); manager && manager->dollarCurrency) {
            manager->dollarCurrency->AddCurrency(1, 0.0f);
        }
        const engine::Vec3 target =
            (player ? player->transform().position() : transform().position()) +
            engine::Vec3{0.0f, kAbovePlayer, 0.0f};
        engine::Ref<engine::GameObject> landed(&note->gameObject());
        engine::Tween::Jump(*note, target, kNoteJumpPower, 1, kNoteJumpSeconds)
            .OnComplete([landed] { engine::Destroy(landed.Get()); });
        co_await engine::Seconds{engine::Time::FixedDeltaTime()};
    }
    engine::Settings::SetInt(initilaCash, 1);
}

}  // namespace game
