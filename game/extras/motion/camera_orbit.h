#pragma once
// CameraOrbit: circles the camera round its target at a steady turn rate, looking at it.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class CameraOrbit : public engine::Behaviour {
public:
    engine::Transform* target = nullptr;
    float xRot = 0.0f;  // degrees
    float yRot = 0.0f;
    float distance = 5.0f;
    float sensitivity = 10.0f;  // degrees per second

    // After the frame's moves, so the camera sees where the target ended up.
    void LateUpdate() override;
};

}  // namespace game
