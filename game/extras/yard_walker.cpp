/*
 * Each physics step turns the joystick reading into a ground direction and sets it as the body's
 * velocity; outside GAME_PLAY_STARTED the reading counts as zero, so the walker stands still.
 */
#include "game/extras/yard_walker.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/joystick.h"

namespace game {

void YardWalker::Awake() {
    ZorvikBehaviour::Awake();
    body = GetComponent<engine::Rigidbody>();
}

engine::Vec3 YardWalker::GroundDirection(engine::Vec2 stick) {
    const engine::Camera* camera = engine::Camera::Main();
    engine::Vec3 forward = camera ? camera->transform().forward() : engine::axis::kForward;
    forward.y = 0.0f;
    // A camera looking straight down or up leaves no ground heading to normalize, so the world's
    // forward axis is used.
    if (glm::dot(forward, forward) < 1e-8f) forward = engine::axis::kForward;
    forward = glm::normalize(forward);
    // A quarter turn of forward on the ground: (0, 0, 1) gives (1, 0, 0).
    const engine::Vec3 right{forward.z, 0.0f, -forward.x};
    return right * stick.x + forward * stick.y;
}

void YardWalker::FixedUpdate() {
    if (!body) return;
    const bool playing = gameState == GameState::GAME_PLAY_STARTED;
    const engine::Vec2 stick = playing && joystick ? joystick->Direction() : engine::Vec2{0.0f};
    const engine::Vec3 walk = GroundDirection(stick);
    body->SetVelocity(walk * movementSpeed);
    if (model && glm::dot(walk, walk) > 1e-6f) {
        model->LookAt(model->position() + walk, engine::axis::kUp);
    }
}

void YardWalker::OnGameOver() {
    ZorvikBehaviour::OnGameOver();
    if (joystick) joystick->Reset();
    if (body) body->SetVelocity(engine::Vec3{0.0f});
}

}  // namespace game
