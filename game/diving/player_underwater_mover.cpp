/*
 * Sets the velocity of the diver's body in the physics steps of play, by the diver's state. The
 * throw's recoil is separate: a single change made when PlayerStates announces the throw, which
 * lasts because the harpoon states slow the velocity they find instead of taking a new one from
 * the joystick. The depth band is kept in Update, on the local position.
 */
#include "game/diving/player_underwater_mover.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "game/diving/dive_math.h"
#include "game/diving/player_states.h"

namespace game {

namespace {
constexpr float kJoystickScale = 40.0f;
constexpr float kCoastStep = 2.0f;  // speed lost per physics step while the harpoon is out
constexpr float kRecoil = -1.5f;    // the throw pushes the diver back, half again as fast
constexpr float kDevelopmentPush = 5.0f;
}  // namespace

void PlayerUnderwaterMover::Awake() {
    UnderwaterGameBehavior::Awake();
    playerStates = GetComponent<PlayerStates>();
}

void PlayerUnderwaterMover::Start() {
    UnderwaterGameBehavior::Start();
    rb = GetComponent<engine::Rigidbody>();
    if (PlayerStates* states = playerStates.Get()) {
        // The callback captures this, so the token is kept for OnDestroy to unsubscribe before the
        // object goes.
        stateChangeToken_ =
            states->actionOnStateChange.Subscribe([this] { RespondToStateChange(); });
    }
}

void PlayerUnderwaterMover::OnDestroy() {
    if (PlayerStates* states = playerStates.Get()) {
        states->actionOnStateChange.Unsubscribe(stateChangeToken_);
    }
    UnderwaterGameBehavior::OnDestroy();
}

void PlayerUnderwaterMover::RespondToStateChange() {
    engine::Rigidbody* body = rb.Get();
    if (!body ||
        playerStates->playerUnderwaterStateCurrent != PlayerUnderwaterStates::HarpoonThrow) {
        return;
    }
    // A diver moving at 4 is thrown back at 6, and coasting at 2 per physics step brings it to
    // rest in three steps. A diver at rest gets no recoil.
    body->SetVelocity(body->velocity() * kRecoil);
}

void PlayerUnderwaterMover::FixedUpdate() {
    engine::Rigidbody* body = rb.Get();
    if (gameState != GameState::GAME_PLAY_STARTED || !body || !playerStates) return;
    const float speed = playerDataToTweak ? playerDataToTweak->movementSpeed : 10.0f;
    switch (playerStates->playerUnderwaterStateCurrent) {
        case PlayerUnderwaterStates::IdleSwimming:
        case PlayerUnderwaterStates::Swimming:
            // The step's length is part of the factor: at speed 10 and a step of 0.02 s, a
            // deflection of length 1 gives 10 * 40 * 0.02 = 8.
            body->SetVelocity(joystickOutput() * speed * kJoystickScale *
                              engine::Time::FixedDeltaTime());
            break;
        case PlayerUnderwaterStates::HarpoonThrow:
        case PlayerUnderwaterStates::HarpoonHoocked:
        case PlayerUnderwaterStates::HarpoonRelease:
            body->SetVelocity(
                dive_math::MoveTowards(body->velocity(), engine::Vec3{0.0f}, kCoastStep));
            break;
        case PlayerUnderwaterStates::None:
        case PlayerUnderwaterStates::IdleOnBoat:
        case PlayerUnderwaterStates::JumpFromBoatToWater:
            body->SetVelocity(engine::Vec3{0.0f});
            break;
        case PlayerUnderwaterStates::LowInOxyzen:
            // Returns rather than breaks, so velocity, rotation and spin all stay as they are in
            // this state.
            return;
    }
    // After the state's velocity, so the push is not overwritten in the same step.
    if (engine::Input::GetKeyDown(engine::Key::kB)) {
        body->SetVelocity(transform().up() * kDevelopmentPush);
    }
    // Holds the object at a fixed facing and clears its spin, so contacts cannot turn it; the
    // visible turning is done on the rotation controller's transformToRotate.
    transform().SetRotation(engine::QuatFromEulerDegrees(engine::Vec3{0.0f, 180.0f, 0.0f}));
    body->SetAngularVelocity(engine::Vec3{0.0f});
}

void PlayerUnderwaterMover::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED || !playerStates) return;
    // Only a swimming diver is clamped; in the boat and jump states the band would pull the diver
    // down to maxLocalHeight.
    if (playerStates->playerUnderwaterStateCurrent != PlayerUnderwaterStates::Swimming) return;
    engine::Vec3 p = transform().localPosition();
    const float clamped = std::clamp(p.y, minLocalHeight, maxLocalHeight);
    if (clamped == p.y) return;
    p.y = clamped;
    transform().SetLocalPosition(p);
}

}  // namespace game
