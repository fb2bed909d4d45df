#pragma once
// A particle system for interface images. UiParticleSystem is the emitter and its settings;
// UiParticleSystemPool makes its units once, under the emitter, and lends them out;
// UiParticleUnit is one particle: it moves out in a cone, falls, wanders with smooth noise,
// turns, changes colour, transparency and size over its life, and may home in on a target.
// Nothing is created or destroyed while an effect runs.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/gradient.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class UiParticleSystemPool;
class UiParticleUnit;

class UiParticleSystem : public engine::Behaviour {
public:
    enum class UIParticleEmitterType { Circle = 0, Rectangle = 1 };
    enum class UIParticleEmitterConeType { Omni = 0, Conical = 1, directional = 2 };
    enum class SimulationSpaceEnum { Local = 0, Global = 1 };
    enum class StartRotationEnum { Same = 0, FlatRamdomZ = 1, ThreeDimensionalRandom = 2 };
    enum class ConvergeToATargetEnum { None = 0, ConvergeToATarget = 1 };

    float duration = 1.0f;
    float durationTimer = 0.0f;
    bool running = false;
    bool loopingOn = false;
    bool burst = false;  // kept for designers; spawning is always at the rate
    bool startOnAwake = false;
    // Spawning always uses the rectangle and the cone below, whatever these say.
    UIParticleEmitterType emitterType = UIParticleEmitterType::Rectangle;
    UIParticleEmitterConeType emitterConeType = UIParticleEmitterConeType::Conical;
    float width = 0.0f;
    float height = 0.0f;
    // Degrees from the local up axis towards the local right axis.
    float emitterConeDirectionAsAngle = 0.0f;
    engine::Vec2 emitterConeDirection{0.0f, 1.0f};
    float emitterConeAngle = 0.0f;  // full opening, degrees
    float particleGenerationRate = 5.0f;
    engine::Vec2 lifetimeMinMax{1.0f, 1.0f};
    float lifetime = 1.0f;
    engine::Vec2 startSpeedMinMax{1.0f, 1.0f};
    float startSpeed = 1.0f;
    StartRotationEnum startRotationMode = StartRotationEnum::Same;
    engine::Vec2 startSizeMinMax{1.0f, 1.0f};
    engine::Vec3 startSizeProportion{1.0f};
    engine::Vec3 startSize{1.0f};
    StartRotationEnum angularSpeedMode = StartRotationEnum::Same;
    engine::Vec2 angularSpeedFromTo{0.0f, 0.0f};
    engine::Vec3 startAngularSpeed{0.0f};
    engine::Vec2 moveDirection{0.0f, 1.0f};
    engine::Gradient colorOverLifetimeGradient;
    engine::AnimationCurve acTransparency = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    engine::AnimationCurve acSizeOverLifetime = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    engine::Vec3 startLocalPosition{0.0f};
    engine::Quat startLocalRot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec2 gravityIntensityMinMax{0.0f, 0.0f};
    float gravityIntensity = 0.0f;
    SimulationSpaceEnum simulationSpace = SimulationSpaceEnum::Local;
    float noiseScale = 1.0f;
    float noiseIntensity = 1.0f;
    float noiseInputPixelIndex = 0.0f;
    engine::Vec2 noiseRandomDirectionMultiplier{0.0f};
    ConvergeToATargetEnum convergeMode = ConvergeToATargetEnum::None;
    engine::Ref<engine::GameObject> convergeTargetToAssign;
    engine::Ref<engine::GameObject> convergeTarget;
    std::shared_ptr<engine::Material> matParticleSystem;
    float generationTimer = 0.0f;

    UiParticleSystem();

    // Makes the pool's units if not yet done and starts spawning.
    void StartParticleSystem();
    // Stops spawning; live units finish their lives.
    void StopParticleSystem() { running = false; }
    engine::Vec3 GetEmitterCurrentLocalPos() const;
    UiParticleSystemPool* uiParticleSystemPool();

    // With startOnAwake, starts before the first frame, once the pool beside it exists.
    void Start() override;
    void Update() override;

    // What every live unit reads each frame, worked out once a frame for all of them: the pull
    // of gravity in the emitter's own space, and where a unit's target is as the anchored
    // position that puts the unit on it (`toTarget` false where the two do not meet on screen).
    struct UnitFrame {
        std::uint64_t frame = ~std::uint64_t{0};
        engine::Vec3 down{0.0f, -1.0f, 0.0f};
        const engine::GameObject* target = nullptr;
        bool toTarget = false;
        engine::Vec2 targetAnchored{0.0f};
    };
    const UnitFrame& UnitFrameFor(const engine::RectTransform* unit, engine::GameObject* target);

private:
    void Spawn(UiParticleUnit& unit);
    engine::Ref<UiParticleSystemPool> pool_;
    std::minstd_rand random_;
    UnitFrame unitFrame_;
};

class UiParticleSystemPool : public engine::Behaviour {
public:
    const engine::Template* uiParticleUnitPrefab = nullptr;
    int maxPartclesCount = 0;
    std::vector<UiParticleUnit*> uiParticlesList;   // free, in order
    std::vector<UiParticleUnit*> uiParticlesAlive;  // live
    bool initialized = false;

    // Once; later calls do nothing.
    void CreateUiParticles();
    // The first free unit, shown and counted live; nullptr when every unit is live.
    UiParticleUnit* AliveAParticle();
    void SleepAParticle(UiParticleUnit* unit);
    UiParticleSystem* uiParticleSystem();

private:
    engine::Ref<UiParticleSystem> system_;
};

class UiParticleUnit : public engine::Behaviour {
public:
    float lifetime = 1.0f;
    float startSpeed = 0.0f;
    engine::Vec3 startSize{1.0f};
    engine::Vec3 startAngularSpeed{0.0f};
    engine::Vec2 moveDirection{0.0f};
    float gravityIntensity = 0.0f;
    // Read from the emitter that spawned the unit, never copied: a spawn allocates nothing.
    const engine::Gradient* colorOverLifetimeGradient = nullptr;
    const engine::AnimationCurve* acTransparency = nullptr;
    const engine::AnimationCurve* acSizeOverLifetime = nullptr;
    UiParticleSystem::SimulationSpaceEnum simulationSpace =
        UiParticleSystem::SimulationSpaceEnum::Local;
    engine::Vec3 startLocalPos{0.0f};
    engine::Quat startLocalRot{1.0f, 0.0f, 0.0f, 0.0f};
    float noiseInputPixelIndex = 0.0f;
    float noiseScale = 1.0f;
    float noiseIntensity = 1.0f;
    engine::Vec2 noiseRandomDirectionMultiplier{0.0f};
    engine::Ref<engine::GameObject> convergeTarget;
    float lifetimeTimer = 0.0f;
    engine::Vec3 velocityAdditionDueToGravity{0.0f};
    engine::Ref<UiParticleSystemPool> uiParticleSystemPool;
    engine::Ref<UiParticleSystem> uiParticleSystem;
    std::shared_ptr<engine::Material> myMat;
    float lifetimeProgression = 0.0f;
    engine::Vec3 emitterLocalPosAtSpawn{0.0f};
    engine::Vec3 posProgressDueTovelocity{0.0f};
    float noiseProgressionAsFrames = 0.0f;
    engine::Ref<engine::Image> myImage;

    void SetStartLocalRot(const engine::Quat& rotation);
    void SetStartLocalPosition(const engine::Vec3& position) { startLocalPos = position; }
    void SetEmitterLocalPositionAtSpawn(const engine::Vec3& position) {
        emitterLocalPosAtSpawn = position;
    }
    void SetUiParticleSystemPool(UiParticleSystemPool* pool);
    // Our images are tinted, not shaded: the material is kept for the renderer to read.
    void SetMyMat(std::shared_ptr<engine::Material> material) { myMat = std::move(material); }
    void InitializeParticleUnit();
    void ResetParticleUnit();

    void Update() override;
};

}  // namespace game
