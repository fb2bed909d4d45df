/*
 * Emits, moves and retires particles on the CPU. Awake seeds an effect's generator and may call
 * Play; from then on ParticleSystem::Update runs Simulate on each registered effect, which emits
 * bursts and steady particles through Emit and Spawn, then ages, moves and recolours the stored
 * ones. All random draws of an effect advance one shared state, so the order of the draws in Spawn
 * decides what a given seed produces.
 */
#include "engine/render/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/transform.h"

namespace engine {

namespace {

// Seeds in creation order, so the same scene gives the same particles run after run.
std::uint64_t NextEffectSeed() {
    static std::uint64_t counter = 0;
    return 0x9E3779B97F4A7C15ull * ++counter;
}

}  // namespace

ActiveSet<ParticleEffect>& ParticleEffect::Registry() {
    static ActiveSet<ParticleEffect> set;
    return set;
}

void ParticleEffect::Awake() {
    rng_state_ = NextEffectSeed();
    if (settings.playOnAwake) Play();
}

float ParticleEffect::NextFloat() {
    // splitmix64
    std::uint64_t z = (rng_state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is
    // never returned.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEffect::Play() {
    playing_ = true;
    cycle_time_ = 0.0f;
    emit_accumulator_ = 0.0f;
    // Simulate's burst window excludes its start, so bursts at time 0 have to fire here.
    for (const ParticleBurst& b : settings.bursts) {
        if (b.time <= 0.0f) Emit(b.count);
    }
}

void ParticleEffect::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleEffect::Clear() {
    particles_.clear();
}

void ParticleEffect::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEffect::Spawn() {
    // At the cap this returns before any random draw, so a refused spawn does not advance the
    // generator.
    if (static_cast<int>(particles_.size()) >= std::max(settings.maxParticles, 0)) return;
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    // A direction within the cone around local up, and a start point within the radius.
    const float spread = glm::radians(std::clamp(settings.coneAngle, 0.0f, 180.0f));
    // A uniform cosine spreads directions evenly over the cone's cap, where a uniform angle would
    // crowd them round the axis.
    const float cosTheta = 1.0f - NextFloat() * (1.0f - std::cos(spread));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = NextFloat() * kTwoPi;
    Vec3 dir{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    // Volume grows with the cube of the radius, so the cube root keeps start points evenly dense
    // instead of bunched at the centre.
    const float r = settings.shapeRadius * std::cbrt(NextFloat());
    const float a = NextFloat() * kTwoPi;
    const float b = std::acos(1.0f - 2.0f * NextFloat());
    Vec3 offset{r * std::sin(b) * std::cos(a), r * std::cos(b), r * std::sin(b) * std::sin(a)};

    Particle p;
    const float speed = InRange(settings.startSpeed);
    if (settings.worldSpace) {
        const Transform& t = transform();
        p.position = t.TransformPoint(offset);
        p.velocity = t.TransformDirection(dir) * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    // The floor keeps Simulate's age / lifetime from dividing by zero.
    p.lifetime = std::max(InRange(settings.startLifetime), 1e-3f);
    p.startSize = p.size = InRange(settings.startSize);
    p.color = settings.startColor;
    particles_.push_back(p);
}

void ParticleEffect::Simulate(float dt) {
    if (dt <= 0.0f || std::isnan(dt)) return;
    if (playing_) {
        const float before = cycle_time_;
        cycle_time_ += dt;
        for (const ParticleBurst& b : settings.bursts) {
            if (b.time > before && b.time <= cycle_time_) Emit(b.count);
        }
        // The fraction carries over between steps: at 10 per second and dt 0.016 each step adds
        // 0.16, so the seventh reaches 1.12, spawns one and keeps 0.12.
        emit_accumulator_ += settings.emissionRate * dt;
        const int n = static_cast<int>(emit_accumulator_);
        emit_accumulator_ -= static_cast<float>(n);
        Emit(n);
        if (settings.duration > 0.0f && cycle_time_ >= settings.duration) {
            if (settings.looping) {
                // With a duration of 1, a time of 1.05 becomes 0.05, and bursts up to 0.05 fire
                // now because the next step's window starts after it.
                cycle_time_ = std::fmod(cycle_time_, settings.duration);
                for (const ParticleBurst& b : settings.bursts) {
                    if (b.time <= cycle_time_) Emit(b.count);
                }
            } else {
                playing_ = false;
            }
        }
    }
    Vec3 gravity{0.0f, -settings.gravity, 0.0f};
    // Local velocities live in the object's frame, so world-down gravity is turned into that frame
    // each step.
    if (!settings.worldSpace) gravity = transform().InverseTransformDirection(gravity);
    // Clamped so that a long step stops a particle rather than reversing it: drag 5 over 0.3 s
    // would give -0.5.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    std::size_t live = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        p.color = Lerp(settings.startColor, settings.endColor, t);
        p.size = p.startSize * (1.0f + (settings.endSizeScale - 1.0f) * t);
        // Survivors are packed forward in order; live never passes the particle being read, so no
        // unread one is overwritten.
        particles_[live++] = p;
    }
    particles_.resize(live);
}

Vec3 ParticleEffect::WorldPosition(const Particle& p) const {
    return settings.worldSpace ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::Update(float deltaTime) {
    for (ParticleEffect* effect : ParticleEffect::Active()) effect->Simulate(deltaTime);
}

}  // namespace engine
