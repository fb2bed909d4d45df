#pragma once
// TextureAnimation: scrolls the main texture of its renderer's material.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace game {

class TextureAnimation : public ZorvikBehaviour {
public:
    engine::Vec2 animationSpeed{0.0f};       // texture offset units per second
    engine::Ref<engine::Renderer> renderer;  // the one on this object when not set

    void Awake() override;
    void Update() override;
};

}  // namespace game
