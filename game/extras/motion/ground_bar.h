#pragma once
// GroundBar: a bar on the ground whose colour fills outwards from the point where a ball lies.
// The bar's material reads "colorFill" (0 to 1) and "center" (the ball's place across the bar).
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace game {

class GroundBar : public engine::Behaviour {
public:
    engine::Material* matInside = nullptr;  // the renderer's own copy, made at start
    float fill = 0.0f;
    bool fillStart = false;
    float fillingTime = 1.0f;
    float horizontalScale = 1.0f;
    engine::Ref<engine::GameObject> ball;
    engine::Vec3 loc{0.0f};  // the ball in the bar's local space

    void Start() override;
    // The F key fills from the ball (a keyboard development aid).
    void Update() override;

    // Starts the fill again from 0, spreading from where `ballT` is.
    void FillIt(const engine::Transform& ballT);
};

}  // namespace game
