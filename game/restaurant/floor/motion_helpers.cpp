/*
 * Moves, spins and turns objects a small step at a time. MoveableObject depends on its call order:
 * Awake settles bounds and directions, Start records the base position, and FixedUpdate steps from
 * there in local space.
 */
#include "game/restaurant/floor/motion_helpers.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace game {

void MoveableObject::Awake() {
    ZorvikBehaviour::Awake();
    // Bounds are kept as distances, so a configured -2 and 2 both mean two units below the base.
    negetiveMove = glm::abs(negetiveMove);
    positiveMove = glm::abs(positiveMove);
    // Gives -1 or 1 and never 0, so no axis starts without a direction.
    auto pick = []() { return engine::Random::Range(0, 2) == 0 ? -1 : 1; };
    xMovingDirection = pick();
    yMovingDirection = pick();
    zMovingDirection = pick();
}

void MoveableObject::Start() {
    ZorvikBehaviour::Start();
    if (!movingTransfrom) movingTransfrom = &transform();
    basePosition = movingTransfrom->localPosition();
    currentPosition = basePosition;
}

void MoveableObject::FixedUpdate() {
    if (!movingTransfrom) return;
    const float step = engine::Time::FixedDeltaTime();
    int* directions[3] = {&xMovingDirection, &yMovingDirection, &zMovingDirection};
    for (int axis = 0; axis < 3; ++axis) {
        int& direction = *directions[axis];
        // A trial step. With base 0, bound 1, speed 2 and a 0.02 s step, 0.97 would reach 1.01, so
        // the direction flips and the object moves to 0.93.
        projectilePosition[axis] =
            currentPosition[axis] + step * moveSpeed[axis] * static_cast<float>(direction);
        // A step that would reach a bound is taken the other way instead.
        if ((direction == -1 &&
             projectilePosition[axis] <= basePosition[axis] - negetiveMove[axis]) ||
            (direction == 1 &&
             projectilePosition[axis] >= basePosition[axis] + positiveMove[axis])) {
            direction = -direction;
        }
        currentPosition[axis] += step * moveSpeed[axis] * static_cast<float>(direction);
    }
    const float s = currentPosition.z - movingTransfrom->position().z > 0.0f ? 1.0f : -1.0f;
    movingTransfrom->SetLocalScale(engine::Vec3{1.0f, 1.0f, s});
    movingTransfrom->SetLocalPosition(currentPosition);
}

void SpinableObject::FixedUpdate() {
    // Scaled by the fixed step: 90 degrees per second at 0.02 s turns 1.8 degrees.
    const engine::Vec3 turn = spinSpeed * engine::Time::FixedDeltaTime();
    for (engine::Transform* t : spinableVFXs) {
        if (t) t->Rotate(turn);
    }
}

void LookAtCamera::Start() {
    if (!camera) camera = engine::Camera::Main();
}

void LookAtCamera::Update() {
    if (camera) transform().LookAt(camera->transform().position(), engine::axis::kUp);
}

}  // namespace game
