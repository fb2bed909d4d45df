#pragma once
// InteractablePlate: a coloured floor pad that grows while its first visitor stands on it.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

namespace game {

class InteractablePlate : public ZorvikBehaviour {
public:
    engine::Vec2 size{1.0f, 1.0f};  // world units
    engine::Color plateColor = engine::Color::White();
    engine::Vec2 offset{0.5f, 0.5f};
    engine::MeshRenderer* spriteRenderer = nullptr;  // the pad drawn by the first child
    engine::Ref<engine::GameObject> interactingObject;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The pad's drawn size on the floor (x by z).
    engine::Vec2 SpriteSize() const;

private:
    void SetSpriteSize(engine::Vec2 s);
};

}  // namespace game
