#pragma once
// ParticleEffect: a particle emitter simulated on the CPU by the "particles" engine system, so a
// headless run holds the same particles the window draws (as camera-facing soft dots coloured
// by each particle's colour and the material's).
//
// Particles leave the object's position within `shapeRadius`, heading along its up axis spread
// over a cone of `coneAngle` degrees, at `startSpeed`, and fade from startColor to endColor
// while their size scales by `endSizeScale` over their life. Each effect draws from its own
// generator, seeded in creation order, so runs repeat and game randomness is not disturbed.
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/active_set.h"
#include "engine/render/renderer.h"

namespace engine {

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
};

struct ParticleSettings {
    float duration = 1.0f;  // length of a cycle, seconds
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{1.0f, 1.5f};
    FloatRange startSpeed{1.0f, 2.0f};
    FloatRange startSize{0.1f, 0.2f};
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    float endSizeScale = 1.0f;
    float gravity = 0.0f;        // world units per second squared, downwards
    float drag = 0.0f;           // fraction of speed lost per second
    float emissionRate = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 200;
    float shapeRadius = 0.0f;
    float coneAngle = 25.0f;
    bool worldSpace = true;  // false: particles move with the object
};

struct Particle {
    Vec3 position{0.0f};  // world space, or local space when not worldSpace
    Vec3 velocity{0.0f};
    float size = 0.1f;
    float startSize = 0.1f;
    float age = 0.0f;
    float lifetime = 1.0f;
    Color color = Color::White();
};

class ParticleEffect : public Renderer {
public:
    ParticleSettings settings;

    void Play();                    // starts (or restarts) a cycle of emission
    void Stop(bool clear = false);  // stops emitting; live particles finish unless `clear`
    void Clear();
    void Emit(int count);  // spawns count particles now
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // World-space position of a particle (applies the object's transform when local).
    Vec3 WorldPosition(const Particle& p) const;

    // Advances the effect by `dt` seconds; the particles system calls it once per frame.
    void Simulate(float dt);

    static const std::vector<ParticleEffect*>& Active() { return Registry().items(); }
    void Awake() override;
    void OnEnable() override { Registry().Add(this); }
    void OnDisable() override { Registry().Remove(this); }

private:
    friend class ActiveSet<ParticleEffect>;
    static ActiveSet<ParticleEffect>& Registry();
    float NextFloat();  // [0, 1)
    float InRange(const FloatRange& r) { return r.min + (r.max - r.min) * NextFloat(); }
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycle_time_ = 0.0f;
    float emit_accumulator_ = 0.0f;
    std::uint64_t rng_state_ = 0;
    std::size_t active_slot_ = ActiveSet<ParticleEffect>::kNone;
};

// Steps every active particle effect once per frame in scaled time.
class ParticleSystem final : public EngineSystem {
public:
    static constexpr const char* kName = "particles";
    const char* Name() const override { return kName; }
    void Update(float deltaTime) override;
};

}  // namespace engine
