#pragma once
// The dive's bubbles and splash: PlayerUnderwaterParticlesController on the diver (bubbles from
// the legs while in the water, a burst as the diver goes under) and UnderwaterPartilcesController
// in the scene (the splash where the diver hits the water).
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/particle_effect.h"
#include "game/diving/underwater_game_behavior.h"

namespace game {

class PlayerUnderwaterParticlesController : public UnderwaterGameBehavior {
public:
    engine::Ref<engine::ParticleEffect> particleDiveBubble;
    std::vector<engine::Ref<engine::ParticleEffect>> particleLegBubbles;

    void ParticleDiveBubblePlay();
    // Leg bubbles now, the dive burst a second later when the diver is under.
    void FunOnTransitionFromDivingToFishingState() override;
    void FunOnDiveLogSate() override;
};

class UnderwaterPartilcesController : public UnderwaterGameBehavior {
public:
    engine::Ref<engine::ParticleEffect> particleSpalshOnDive;
    engine::Ref<engine::AudioSource> splashSound;

    // The splash a second after the jump starts, as the diver meets the water.
    void FunOnTransitionFromDivingToFishingState() override;
};

}  // namespace game
