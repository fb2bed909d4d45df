#pragma once
// YardWalker: the player in the extras yard, walked by the joystick relative to the camera's
// view (the camera orbits, so "up" on the stick is always away from the viewer).
#include "engine/core/object.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Joystick;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class YardWalker : public ZorvikBehaviour {
public:
    float movementSpeed = 4.0f;  // metres per second at full stick
    engine::Ref<engine::Joystick> joystick;
    engine::Transform* model = nullptr;  // turned to face the walk

    void Awake() override;
    void FixedUpdate() override;
    // Play is over: the stick lets go.
    void OnGameOver() override;

    // The walk on the ground for a stick reading, seen through the main camera.
    static engine::Vec3 GroundDirection(engine::Vec2 stick);

private:
    engine::Ref<engine::Rigidbody> body;
};

}  // namespace game
