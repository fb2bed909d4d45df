/*
 * Starts the bubbles and splash of a dive from the state change that begins the jump. What belongs
 * to meeting the water waits for one delay shared by both components, so the burst and the splash
 * come together.
 */
#include "game/diving/player_underwater_particles_controller.h"

#include "game/ui_effects/pellor_extensions.h"

namespace game {

namespace {
constexpr float kUnderwaterAfter = 1.0f;  // seconds from the jump to meeting the water
}  // namespace

void PlayerUnderwaterParticlesController::ParticleDiveBubblePlay() {
    if (engine::ParticleEffect* effect = particleDiveBubble.Get()) effect->Play();
}

void PlayerUnderwaterParticlesController::FunOnTransitionFromDivingToFishingState() {
    UnderwaterGameBehavior::FunOnTransitionFromDivingToFishingState();
    for (const auto& bubbles : particleLegBubbles) {
        if (engine::ParticleEffect* effect = bubbles.Get()) effect->Play();
    }
    PellorExtensions::DelayedEventCallCreatingAChild(
        &gameObject(), PellorAction(this, [this] { ParticleDiveBubblePlay(); }), kUnderwaterAfter);
}

void PlayerUnderwaterParticlesController::FunOnDiveLogSate() {
    UnderwaterGameBehavior::FunOnDiveLogSate();
    // Ends what the jump started; the burst is not stopped here.
    for (const auto& bubbles : particleLegBubbles) {
        if (engine::ParticleEffect* effect = bubbles.Get()) effect->Stop();
    }
}

void UnderwaterPartilcesController::FunOnTransitionFromDivingToFishingState() {
    UnderwaterGameBehavior::FunOnTransitionFromDivingToFishingState();
    PellorExtensions::DelayedEventCallCreatingAChild(
        &gameObject(),
        PellorAction(this,
                     [this] {
                         // The references are read when the delay ends, not when it is set. Effect
                         // and sound are checked apart, so either works without the other.
                         if (engine::ParticleEffect* effect = particleSpalshOnDive.Get())
                             effect->Play();
                         if (engine::AudioSource* sound = splashSound.Get()) sound->Play();
                     }),
        kUnderwaterAfter);
}

}  // namespace game
