/*
 * Turns the diver in two stages. RotationCorrector makes reference rotations from the joystick by
 * placing a pointer and looking at it from the rotator; PlayerUnderwaterRotationController picks a
 * reference by the diver's state and blends the visible body towards it. The references are plain
 * transforms, so neither class calls the other.
 */
#include "game/diving/player_underwater_rotation_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/ui/joystick.h"
#include "game/diving/dive_math.h"
#include "game/diving/harpoon_controller.h"
#include "game/diving/player_states.h"
#include "game/diving/transitions_master.h"
#include "game/restaurant/floor/game_manager.h"

namespace game {

namespace {
// A look along a direction this short keeps the rotation it had.
constexpr float kShortestLook = 1e-5f;
}  // namespace

void PlayerUnderwaterRotationController::Awake() {
    UnderwaterGameBehavior::Awake();
    playerStates = GetComponent<PlayerStates>();
}

void PlayerUnderwaterRotationController::GetHarpoonStateRot() {
    const TransitionsMaster* registry = TransitionsMaster::instance.Get();
    const HarpoonController* harpoon = registry ? registry->harpoonController.Get() : nullptr;
    if (!harpoon || !harpoonRotationRef || !refTransform) return;
    const engine::Vec3 direction = harpoon->GetHookPoint() - transform().position();
    if (glm::length(direction) <= kShortestLook) return;
    harpoonRotationRef->SetRotation(engine::LookRotation(direction, refTransform->up()));
}

void PlayerUnderwaterRotationController::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED || !playerStates || !transformToRotate) return;
    using S = PlayerUnderwaterStates;
    const S state = playerStates->playerUnderwaterStateCurrent;
    // Update aims the harpoon reference only while swimming with the touch held, so the aim is
    // already set when the throw begins and is not changed by Update during the harpoon states.
    if (state == S::Swimming && engine::Input::GetMouseButton(0)) GetHarpoonStateRot();
    const engine::Transform* reference = idleRotationRef;
    switch (state) {
        case S::Swimming:
        case S::LowInOxyzen:
            reference = refTransform;
            break;
        case S::HarpoonThrow:
        case S::HarpoonHoocked:
        case S::HarpoonRelease:
            reference = harpoonRotationRef;
            break;
        case S::None:
        case S::IdleOnBoat:
        case S::JumpFromBoatToWater:
        case S::IdleSwimming:
            break;
    }
    // Without a reference, the last target stays in force.
    if (reference) tarRot = reference->rotation();
    // At 60 frames a second and a speed of 5, the blend factor is about 0.083 a frame.
    transformToRotate->SetRotation(dive_math::BlendRotation(
        transformToRotate->rotation(), tarRot, engine::Time::DeltaTime() * rotationFollowSpeed));
}

engine::Quat RotationCorrector::GetOutputRotation() const {
    return rotator ? rotator->rotation() : engine::Quat{1.0f, 0.0f, 0.0f, 0.0f};
}

engine::Vec2 RotationCorrector::Joystick() const {
    const engine::Joystick* stick = gm ? gm->joystick.Get() : nullptr;
    return stick ? stick->Direction() : engine::Vec2{0.0f};
}

void RotationCorrector::Update() {
    if (!pointer || !rotator || !upVector) return;
    const engine::Vec2 j = Joystick();
    // Comes before the look below, which takes its up direction from upVector. A stick fully up
    // tilts it by -25 degrees.
    upVector->SetLocalRotation(
        engine::QuatFromEulerDegrees(engine::Vec3{-25.0f * j.y, 0.0f, 0.0f}));
    // The constant 0.5 keeps the pointer ahead when the stick is centred. A stick fully right
    // gives (-5, 0, 0.5).
    pointer->SetLocalPosition(engine::Vec3{-5.0f * j.x, 5.0f * j.y, 0.5f});
    const engine::Vec3 look = pointer->position() - rotator->position();
    if (glm::length(look) > kShortestLook) {
        rotator->SetRotation(engine::LookRotation(look, upVector->up()));
    }
    // Up to 60 degrees to either side; half right gives -30. On release the last angle stays.
    if (idleRotationRef && engine::Input::GetMouseButton(0)) {
        idleRotationRef->SetLocalRotation(
            engine::QuatFromEulerDegrees(engine::Vec3{0.0f, -60.0f * j.x, 0.0f}));
    }
}

}  // namespace game
