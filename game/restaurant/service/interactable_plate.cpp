/*
 * Sets up a floor pad and its trigger box, and shows by the pad's size whether it is occupied. The
 * first object to enter is remembered in interactingObject, and while it is held, further entries
 * change nothing.
 */
#include "game/restaurant/service/interactable_plate.h"

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void InteractablePlate::Awake() {
    ZorvikBehaviour::Awake();
    if (transform().childCount() > 0) {
        spriteRenderer = transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
    }
    SetSpriteSize(size);
    if (spriteRenderer) spriteRenderer->material().SetColor(plateColor);
    auto* box = gameObject().AddComponent<engine::BoxCollider>();
    // The 2D size lies on the floor, so its y becomes the box's z. With height 1 and centre 0.5
    // the box reaches from 0 to 1 above the pad.
    box->SetSize(engine::Vec3{size.x, 1.0f, size.y});
    box->SetCenter(engine::Vec3{0.0f, 0.5f, 0.0f});
    box->SetIsTrigger(true);
}

engine::Vec2 InteractablePlate::SpriteSize() const {
    if (!spriteRenderer) return engine::Vec2{0.0f};
    const engine::Vec3 s = spriteRenderer->transform().localScale();
    return engine::Vec2{s.x, s.z};
}

void InteractablePlate::SetSpriteSize(engine::Vec2 s) {
    if (spriteRenderer) spriteRenderer->transform().SetLocalScale(engine::Vec3{s.x, 1.0f, s.y});
}

void InteractablePlate::OnTriggerEnter(engine::Collider& other) {
    if (gameState != GameState::GAME_PLAY_STARTED || interactingObject) return;
    interactingObject = &other.gameObject();
    // Computed from size, not from the current scale, so repeated visits do not add up: 1 plus 0.5
    // gives 1.5 each time.
    SetSpriteSize(size + offset);
}

void InteractablePlate::OnTriggerExit(engine::Collider& other) {
    if (gameState != GameState::GAME_PLAY_STARTED || !interactingObject) return;
    if (interactingObject.Get() == &other.gameObject()) interactingObject.Reset();
    SetSpriteSize(size);
}

}  // namespace game
