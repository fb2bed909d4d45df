/*
 * In each frame of play, turns the diver's state and joystick into two targets of 0 or 1, moves a
 * weight towards each at a steady rate and passes the weights to the animator. The jump and the
 * return to the boat bypass the weights and fire triggers.
 */
#include "game/diving/player_underwater_animation_controller.h"

#include "engine/core/time.h"
#include "game/diving/dive_math.h"
#include "game/diving/player_states.h"

namespace game {

void PlayerUnderwaterAnimationController::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED || !playerStates) return;
    using S = PlayerUnderwaterStates;
    const S state = playerStates->playerUnderwaterStateCurrent;
    const bool deflected = glm::length(joystickOutput()) > 0.0f;
    const bool pulling = state == S::HarpoonThrow || state == S::HarpoonHoocked;
    idleToSwimTar = deflected && state == S::Swimming ? 1.0f : 0.0f;
    fishPullTar = pulling ? 1.0f : 0.0f;
    // At a transitionSpeed of 3, a full change from 0 to 1 takes a third of a second at any frame
    // rate.
    const float step = engine::Time::DeltaTime() * transitionSpeed;
    idleToSwim = dive_math::MoveTowards(idleToSwim, idleToSwimTar, step);
    fishPull = dive_math::MoveTowards(fishPull, fishPullTar, step);
    if (engine::Animator* a = animator.Get()) {
        // The curve shapes only what the animator sees; the stored weight stays linear.
        a->SetFloat(IDLE_TO_SWIM, ac.Evaluate(idleToSwim));
        a->SetFloat(FISH_PULL, ac.Evaluate(fishPull));
    }
}

void PlayerUnderwaterAnimationController::FunOnTransitionFromDivingToFishingState() {
    UnderwaterGameBehavior::FunOnTransitionFromDivingToFishingState();
    if (engine::Animator* a = animator.Get()) a->SetTrigger(DIVE);
}

void PlayerUnderwaterAnimationController::FunOnDiveLogSate() {
    UnderwaterGameBehavior::FunOnDiveLogSate();
    if (engine::Animator* a = animator.Get()) a->SetTrigger(IDLE_STANDING);
}

}  // namespace game
