#pragma once
// Small components that move or orient an object every frame.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Camera;
}

namespace game {

// Bounces an object back and forth inside a box around where it started.
class MoveableObject : public ZorvikBehaviour {
public:
    engine::Transform* movingTransfrom = nullptr;
    engine::Vec3 negetiveMove{0.0f};
    engine::Vec3 positiveMove{0.0f};
    engine::Vec3 moveSpeed{0.0f};

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    engine::Vec3 position() const { return currentPosition; }

private:
    int xMovingDirection = 1;
    int yMovingDirection = 1;
    int zMovingDirection = 1;
    engine::Vec3 basePosition{0.0f};
    engine::Vec3 currentPosition{0.0f};
    engine::Vec3 projectilePosition{0.0f};
};

// Spins a list of transforms about their own axes.
class SpinableObject : public ZorvikBehaviour {
public:
    std::vector<engine::Transform*> spinableVFXs;
    engine::Vec3 spinSpeed{0.0f};  // degrees per second about local x, y, z

    void FixedUpdate() override;
};

// Turns a billboard to face the camera.
class LookAtCamera : public engine::Behaviour {
public:
    engine::Camera* camera = nullptr;

    void Start() override;
    void Update() override;
};

}  // namespace game
