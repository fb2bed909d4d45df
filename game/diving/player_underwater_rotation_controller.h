#pragma once
// PlayerUnderwaterRotationController turns the diver's body towards the rotation its state
// asks for: the swim direction while swimming, the hook point while the harpoon is out, and a
// front view while idle. RotationCorrector makes the swim and idle references from the joystick.
#include "engine/core/transform.h"
#include "game/diving/underwater_game_behavior.h"

namespace game {

class PlayerStates;

class PlayerUnderwaterRotationController : public UnderwaterGameBehavior {
public:
    engine::Transform* transformToRotate = nullptr;   // the diver's visual body
    engine::Transform* refTransform = nullptr;        // while swimming
    engine::Transform* idleRotationRef = nullptr;     // while idle or on the boat
    engine::Transform* harpoonRotationRef = nullptr;  // while the harpoon is out
    engine::Quat tarRot{1.0f, 0.0f, 0.0f, 0.0f};
    float rotationFollowSpeed = 5.0f;
    engine::Ref<PlayerStates> playerStates;  // fetched at activation

    // Aims harpoonRotationRef from here at the harpoon's hook point, with refTransform's up.
    void GetHarpoonStateRot();

    void Awake() override;
    void Update() override;
};

class RotationCorrector : public ZorvikBehaviour {
public:
    engine::Transform* pointer = nullptr;
    engine::Transform* rotator = nullptr;
    engine::Transform* upVector = nullptr;
    engine::Transform* idleRotationRef = nullptr;  // turned by the joystick while the touch is held

    engine::Quat GetOutputRotation() const;
    // Every frame, whatever the game's state.
    void Update() override;

private:
    engine::Vec2 Joystick() const;
};

}  // namespace game
