#pragma once
// PlayerUnderwaterAnimationController: blends the diver's animator between idle, swimming and
// pulling a fish from the diver's state and the joystick, and fires the dive and the standing
// pose on the jump and the return to the boat.
#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "game/diving/underwater_game_behavior.h"

namespace game {

class PlayerStates;

class PlayerUnderwaterAnimationController : public UnderwaterGameBehavior {
public:
    static constexpr const char* IDLE_TO_SWIM = "IDLE_TO_SWIM";
    static constexpr const char* FISH_PULL = "FISH_PULL";
    static constexpr const char* DIVE = "Dive";
    static constexpr const char* IDLE_STANDING = "IdleStanding";

    engine::Ref<PlayerStates> playerStates;
    engine::Ref<engine::Animator> animator;
    float idleToSwim = 0.0f;
    float idleToSwimTar = 0.0f;
    float fishPull = 0.0f;
    float fishPullTar = 0.0f;
    float transitionSpeed = 3.0f;
    engine::AnimationCurve ac = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    void Update() override;
    void FunOnTransitionFromDivingToFishingState() override;
    void FunOnDiveLogSate() override;
};

}  // namespace game
