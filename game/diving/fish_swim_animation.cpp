#include "game/diving/fish_swim_animation.h"

#include <algorithm>
#include <cmath>

#include "game/diving/fish_ai.h"
#include "game/diving/fish_mover.h"

namespace game {

void FishSwimAnimation::Start() {
    engine::Animator* a = animator.Get();
    if (!a || !a->controller()) return;
    // From the position rather than the random generator, so the run's draws stay as they were.
    const engine::Vec3 p = transform().position();
    const float phase = p.x * 0.37f + p.y * 0.61f;
    a->Play(a->GetCurrentStateName(), phase - std::floor(phase));
}

void FishSwimAnimation::OnEnable() {
    speed_ = 1.0f;
    hooked_ = false;
}

void FishSwimAnimation::Update() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    // Parameters are set by name: only a change worth seeing is handed on, as a sea of fish
    // asks every frame.
    const FishMover* mover = fishMover.Get();
    const float speed = mover ? mover->rbVelocityMagnitude : 0.0f;
    const float factor = std::min(1.0f + kBeatPerSpeed * speed, kMaxSpeedFactor);
    if (std::abs(factor - speed_) > kSpeedStep) {
        speed_ = factor;
        a->SetFloat(SPEED, factor);
    }
    const FishAi* ai = fishAi.Get();
    const bool hooked = ai && (ai->currentFishState == FishStatesEnum::Struggling ||
                               ai->currentFishState == FishStatesEnum::Dead);
    if (hooked != hooked_) {
        hooked_ = hooked;
        a->SetBool(HOOKED, hooked);
    }
}

}  // namespace game
