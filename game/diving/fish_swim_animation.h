#pragma once
// FishSwimAnimation: hands a fish's swimming to its model's animator. The tail beats faster the
// faster the fish goes ("Speed"), and a fish on the harpoon, struggling or dead and being reeled
// in, thrashes ("Hooked").
#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"

namespace game {

class FishAi;
class FishMover;

class FishSwimAnimation : public engine::Behaviour {
public:
    static constexpr const char* SPEED = "Speed";
    static constexpr const char* HOOKED = "Hooked";
    // Tail beats per second gained per unit of speed, on top of the cruising beat.
    static constexpr float kBeatPerSpeed = 0.25f;
    static constexpr float kMaxSpeedFactor = 3.0f;

    engine::Ref<FishAi> fishAi;
    engine::Ref<FishMover> fishMover;
    engine::Ref<engine::Animator> animator;

    // Flock mates start their beat out of step, from where each fish is made.
    void Start() override;
    // A fish put away ashore wakes with its animator back at its defaults, and so does this.
    void OnEnable() override;
    void Update() override;

private:
    static constexpr float kSpeedStep = 0.02f;
    float speed_ = 1.0f;  // what the animator was last given (its defaults to begin with)
    bool hooked_ = false;
};

}  // namespace game
