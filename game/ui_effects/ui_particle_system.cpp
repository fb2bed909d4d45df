/*
 * Spawns interface particles at a set rate and animates each one until its life ends. The emitter
 * counts time, borrows a free unit from the pool beside it, draws random values for it and hands
 * them over with pointers to its own curves. From then on the unit moves, turns and tints itself,
 * reading gravity and target position from a result the emitter works out once a frame, then goes
 * back to the pool and is reset. The pool has to be filled by CreateUiParticles before a unit can
 * be lent, which StartParticleSystem sees to.
 */
#include "game/ui_effects/ui_particle_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

// generate_canonical may round up to 1 in some libraries, so both ends of the range can come up. A
// range of 2 to 6 with u at 0.25 gives 3.
float Draw(std::minstd_rand& random, engine::Vec2 range) {
    const float u = std::generate_canonical<float, 24>(random);
    return range.x + (range.y - range.x) * std::min(u, 1.0f);
}

float Signed(std::minstd_rand& random) {
    return Draw(random, engine::Vec2{-1.0f, 1.0f});
}

// Perlin's gradient noise in two coordinates, from his permutation table (a table lookup is a
// fraction of what the vector form costs, and every flying unit asks twice a frame).
constexpr std::array<std::uint8_t, 256> kPermutation{
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

// The low three bits of the hash pick one of eight directions, and the result is the offset's dot
// product with it. A hash of 10 leaves 2 and gives x - y. At a lattice corner the offset is zero,
// and so is the result.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// In [0, 1].
float Noise(float x, float y) {
    // Floor, not a cast, keeps the offset within the cell for negative input: -0.25 falls in cell
    // -1 with offset 0.75, and the mask turns that cell into 255. The field therefore repeats
    // every 256 units along both axes.
    const float fx = std::floor(x), fy = std::floor(y);
    const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    x -= fx;
    y -= fy;
    const auto fade = [](float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); };
    const auto p = [](int i) {
        return static_cast<int>(kPermutation[static_cast<std::size_t>(i & 255)]);
    };
    const int a = p(xi) + yi, b = p(xi + 1) + yi;
    const float u = fade(x), v = fade(y);
    const float bottom = std::lerp(Gradient(p(a), x, y), Gradient(p(b), x - 1.0f, y), u);
    const float top =
        std::lerp(Gradient(p(a + 1), x, y - 1.0f), Gradient(p(b + 1), x - 1.0f, y - 1.0f), u);
    return std::clamp(0.5f * (std::lerp(bottom, top, v) + 1.0f), 0.0f, 1.0f);
}

}  // namespace

UiParticleSystem::UiParticleSystem() {
    // Each emitter draws from a generator of its own, seeded in the order emitters are made: the
    // look stays the same run after run and never shifts the game's own random draws.
    static std::uint32_t made = 0;
    random_.seed(0x5eedu + 7919u * ++made);
}

void UiParticleSystem::Start() {
    if (startOnAwake) StartParticleSystem();
}

UiParticleSystemPool* UiParticleSystem::uiParticleSystemPool() {
    if (!pool_) pool_ = GetComponent<UiParticleSystemPool>();
    return pool_.Get();
}

void UiParticleSystem::StartParticleSystem() {
    if (UiParticleSystemPool* pool = uiParticleSystemPool()) pool->CreateUiParticles();
    running = true;
}

engine::Vec3 UiParticleSystem::GetEmitterCurrentLocalPos() const {
    return transform().localPosition();
}

void UiParticleSystem::Update() {
    if (!running) return;
    const float dt = engine::Time::DeltaTime();
    durationTimer += dt;
    // Subtracting carries the overshoot into the next loop: with a duration of 1, a timer at 1.02
    // goes on from 0.02.
    if (durationTimer > duration) {
        durationTimer -= duration;
        if (!loopingOn) {
            durationTimer = 0.0f;
            running = false;
        }
    }
    // The frame that stops still spawns.
    if (particleGenerationRate <= 0.0f) return;
    generationTimer += dt;
    // A rate of 5 asks for 0.2 seconds between units. The check above keeps a zero rate out of the
    // division. At 60 frames a second, a rate of 100 still yields 60 units, one a frame.
    if (generationTimer < 1.0f / particleGenerationRate) return;
    UiParticleSystemPool* pool = uiParticleSystemPool();
    if (UiParticleUnit* unit = pool ? pool->AliveAParticle() : nullptr) Spawn(*unit);
    // One spawn a frame at most; what is left of the timer is dropped, a unit free or not.
    generationTimer = 0.0f;
}

// The drawn values go into the emitter's own fields first, which thus show the latest spawn, and
// are then copied to the unit. The draws share one generator, so adding, removing or moving one
// changes the values that follow.
void UiParticleSystem::Spawn(UiParticleUnit& unit) {
    lifetime = Draw(random_, lifetimeMinMax);
    startSpeed = Draw(random_, startSpeedMinMax);
    startSize = startSizeProportion * Draw(random_, startSizeMinMax);
    switch (angularSpeedMode) {
        case StartRotationEnum::Same:
            startAngularSpeed = engine::Vec3{0.0f};
            break;
        case StartRotationEnum::FlatRamdomZ:
            startAngularSpeed = engine::Vec3{0.0f, 0.0f, Draw(random_, angularSpeedFromTo)};
            break;
        case StartRotationEnum::ThreeDimensionalRandom: {
            const float x = Draw(random_, angularSpeedFromTo);
            const float y = Draw(random_, angularSpeedFromTo);
            startAngularSpeed = engine::Vec3{x, y, Draw(random_, angularSpeedFromTo)};
            break;
        }
    }
    // The cone angle is the full opening, hence the half: an angle of 60 around 0 gives -30 to 30
    // degrees. Sine goes to x and cosine to y, so 0 points up and 90 points right.
    const float theta =
        glm::radians(emitterConeDirectionAsAngle + Signed(random_) * emitterConeAngle * 0.5f);
    emitterConeDirection = moveDirection = engine::Vec2{std::sin(theta), std::cos(theta)};
    const float rx = Signed(random_);
    startLocalPosition = engine::Vec3{rx * 0.5f * width, Signed(random_) * 0.5f * height, 0.0f};
    gravityIntensity = Draw(random_, gravityIntensityMinMax);
    switch (startRotationMode) {
        case StartRotationEnum::Same:
            startLocalRot = engine::Quat{1.0f, 0.0f, 0.0f, 0.0f};
            break;
        case StartRotationEnum::FlatRamdomZ:
            startLocalRot = engine::QuatFromEulerDegrees({0.0f, 0.0f, Signed(random_) * 180.0f});
            break;
        case StartRotationEnum::ThreeDimensionalRandom: {
            const float x = Signed(random_) * 180.0f;
            const float y = Signed(random_) * 180.0f;
            startLocalRot = engine::QuatFromEulerDegrees({x, y, Signed(random_) * 180.0f});
            break;
        }
    }
    noiseInputPixelIndex = Draw(random_, engine::Vec2{-100.0f, 100.0f});
    // Noise gives no negative values, so the sign drawn here decides to which side the unit
    // wanders on each axis.
    const float nx = Signed(random_);
    noiseRandomDirectionMultiplier = engine::Vec2{nx, Signed(random_)};
    convergeTarget = convergeMode == ConvergeToATargetEnum::ConvergeToATarget
                         ? convergeTargetToAssign
                         : engine::Ref<engine::GameObject>{};

    unit.lifetime = lifetime;
    unit.startSpeed = startSpeed;
    unit.startSize = startSize;
    unit.startAngularSpeed = startAngularSpeed;
    unit.moveDirection = moveDirection;
    unit.gravityIntensity = gravityIntensity;
    // These three point into the emitter, so it has to outlive its live units, and a curve edited
    // while they fly takes effect at their next Update.
    unit.colorOverLifetimeGradient = &colorOverLifetimeGradient;
    unit.acTransparency = &acTransparency;
    unit.acSizeOverLifetime = &acSizeOverLifetime;
    unit.simulationSpace = simulationSpace;
    // The position is merely stored and reaches the transform in the unit's first Update, while
    // the rotation is applied at once, since Update just adds turns to it.
    unit.SetStartLocalPosition(startLocalPosition);
    unit.SetStartLocalRot(startLocalRot);
    unit.noiseInputPixelIndex = noiseInputPixelIndex;
    unit.noiseScale = noiseScale;
    unit.noiseIntensity = noiseIntensity;
    unit.noiseRandomDirectionMultiplier = noiseRandomDirectionMultiplier;
    unit.convergeTarget = convergeTarget;
}

const UiParticleSystem::UnitFrame& UiParticleSystem::UnitFrameFor(const engine::RectTransform* unit,
                                                                  engine::GameObject* target) {
    const std::uint64_t frame = engine::Time::FrameCount();
    if (unitFrame_.frame != frame) {
        unitFrame_.frame = frame;
        // The inverse rotation brings world down into the emitter's space: with the emitter turned
        // 90 degrees counter-clockwise, down becomes its local -x.
        unitFrame_.down = glm::inverse(transform().rotation()) * engine::Vec3{0.0f, -1.0f, 0.0f};
        unitFrame_.target = nullptr;
        unitFrame_.toTarget = false;
    }
    // The units of one pool share their anchors, so the first unit's answer is everyone's.
    if (target && target != unitFrame_.target) {
        // Another target within the same frame replaces the stored one, so a caller has to read
        // the result before asking again. With no target the old answer stays and is not meant for
        // that caller.
        unitFrame_.target = target;
        const engine::RectTransform* goal = engine::RectTransform::Of(*target);
        unitFrame_.toTarget =
            unit && goal &&
            unit->AnchoredPositionAt(goal->ScreenPosition(), unitFrame_.targetAnchored);
    }
    return unitFrame_;
}

UiParticleSystem* UiParticleSystemPool::uiParticleSystem() {
    if (!system_) system_ = GetComponent<UiParticleSystem>();
    return system_.Get();
}

void UiParticleSystemPool::CreateUiParticles() {
    // A missing prefab leaves initialized false, so a later call can still fill the pool once the
    // prefab is set.
    if (initialized || !uiParticleUnitPrefab) return;
    uiParticlesList.clear();
    const auto count = static_cast<std::size_t>(std::max(0, maxPartclesCount));
    // Room for every unit in both lists, so lending one out never allocates.
    uiParticlesList.reserve(count);
    uiParticlesAlive.reserve(count);
    UiParticleSystem* system = uiParticleSystem();
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* go = engine::Instantiate(*uiParticleUnitPrefab, transform().position(),
                                                     transform().rotation(), &transform());
        auto* unit = go->GetComponent<UiParticleUnit>();
        if (!unit) unit = go->AddComponent<UiParticleUnit>();
        unit->ResetParticleUnit();
        unit->SetUiParticleSystemPool(this);
        if (system) unit->SetMyMat(system->matParticleSystem);
        uiParticlesList.push_back(unit);
    }
    initialized = true;
}

// Units leave from the front and return to the back, so the one that has rested longest goes out
// next. The emitter's position is noted here because a Global unit measures the emitter's later
// movement from it.
UiParticleUnit* UiParticleSystemPool::AliveAParticle() {
    if (uiParticlesList.empty()) return nullptr;
    UiParticleUnit* unit = uiParticlesList.front();
    unit->InitializeParticleUnit();
    uiParticlesAlive.push_back(unit);
    uiParticlesList.erase(uiParticlesList.begin());
    if (UiParticleSystem* system = uiParticleSystem())
        unit->SetEmitterLocalPositionAtSpawn(system->GetEmitterCurrentLocalPos());
    return unit;
}

void UiParticleSystemPool::SleepAParticle(UiParticleUnit* unit) {
    const auto live = std::find(uiParticlesAlive.begin(), uiParticlesAlive.end(), unit);
    // A unit not in the live list is ignored, so returning one twice cannot put it on the free
    // list twice and lend it to two spawns.
    if (live == uiParticlesAlive.end()) return;
    uiParticlesAlive.erase(live);
    uiParticlesList.push_back(unit);
}

void UiParticleUnit::SetStartLocalRot(const engine::Quat& rotation) {
    startLocalRot = rotation;
    transform().SetLocalRotation(rotation);
}

void UiParticleUnit::SetUiParticleSystemPool(UiParticleSystemPool* pool) {
    uiParticleSystemPool = pool;
    uiParticleSystem = pool ? pool->uiParticleSystem() : nullptr;
}

// Shows the unit and nothing more: its counters were already cleared by ResetParticleUnit when it
// was made or last put to sleep.
void UiParticleUnit::InitializeParticleUnit() {
    gameObject().SetActive(true);
}

void UiParticleUnit::ResetParticleUnit() {
    lifetimeTimer = 0.0f;
    engine::Transform& t = transform();
    t.SetLocalPosition(engine::Vec3{0.0f});
    t.SetLocalRotation(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
    velocityAdditionDueToGravity = engine::Vec3{0.0f};
    posProgressDueTovelocity = engine::Vec3{0.0f};
    noiseProgressionAsFrames = 0.0f;
    gameObject().SetActive(false);
}

void UiParticleUnit::Update() {
    const float dt = engine::Time::DeltaTime();
    lifetimeTimer = std::min(lifetimeTimer + dt, lifetime);
    // A unit given no lifetime is at the end of it at once, never a fraction of nothing.
    lifetimeProgression = lifetime > 0.0f ? lifetimeTimer / lifetime : 1.0f;
    engine::Transform& t = transform();
    UiParticleSystem* system = uiParticleSystem.Get();
    engine::GameObject* target = convergeTarget.Get();
    engine::RectTransform* self = engine::RectTransform::Of(gameObject());
    engine::RectTransform* goal = target ? engine::RectTransform::Of(*target) : nullptr;
    const UiParticleSystem::UnitFrame* shared =
        system ? &system->UnitFrameFor(self, goal ? target : nullptr) : nullptr;

    // Move.
    engine::Vec3 dir{moveDirection, 0.0f};
    const float length = glm::length(dir);
    dir = length > 1e-5f ? dir / length : engine::Vec3{0.0f};
    engine::Vec3 down{0.0f, -1.0f, 0.0f};
    if (shared) {
        down = shared->down;
    } else if (const engine::Transform* emitter = t.parent()) {
        down = glm::inverse(emitter->rotation()) * down;
    }
    // Once a frame, not scaled by time.
    velocityAdditionDueToGravity += down * gravityIntensity;
    engine::Vec3 drift{0.0f};
    // A unit is a child of the emitter and would be carried along. An emitter that went from x 0
    // to x 50 since the spawn gives a drift of -50, which cancels that. Movement of the emitter's
    // own parents still carries the unit.
    if (system && simulationSpace == UiParticleSystem::SimulationSpaceEnum::Global)
        drift = -(system->GetEmitterCurrentLocalPos() - emitterLocalPosAtSpawn);
    posProgressDueTovelocity += (dir * startSpeed + velocityAdditionDueToGravity) * dt * 100.0f;
    // At a noise scale of 1 the unit crosses one noise cell in 100 frames. The half-cell offset
    // below gives y a different value from x.
    const float along = noiseProgressionAsFrames * noiseScale / 100.0f;
    const float across = noiseScale * noiseInputPixelIndex / 100.0f;
    const float n1 = Noise(along, across);
    const float n2 = Noise(along, across + 0.5f);
    noiseProgressionAsFrames += 1.0f;
    const engine::Vec3 wander{n1 * noiseRandomDirectionMultiplier.x,
                              n2 * noiseRandomDirectionMultiplier.y, 0.0f};
    // The position is rebuilt from its parts rather than moved on from the transform, so
    // converging below does not feed back into the motion. Wander grows with progress, so the unit
    // leaves its start without a jump: noise 0.5, multiplier 1 and intensity 1 at half life give
    // 50 units.
    engine::Vec3 local = wander * 200.0f * noiseIntensity * lifetimeProgression + drift +
                         startLocalPos + posProgressDueTovelocity;

    // Converge. Interface elements meet on the screen, where their anchors place them: a screen
    // canvas maps the parent's plane onto the screen evenly, so closing a share of the gap in
    // the anchored position closes the same share on the screen.
    const float k = std::clamp(lifetimeProgression, 0.0f, 1.0f);
    if (self && goal) {
        engine::Vec2 at{local};
        if (shared && shared->toTarget) {
            // k is the share of the gap closed: from 0 towards 400, progress 0.25 gives 100, and
            // at 1 the unit is on the target.
            at += (shared->targetAnchored - at) * k;
        } else if (!shared) {
            engine::Vec2 there;
            if (self->AnchoredPositionAt(goal->ScreenPosition(), there)) at += (there - at) * k;
        }
        local = engine::Vec3{at, local.z};
        t.SetLocalPosition(local);
    } else {
        t.SetLocalPosition(local);
        if (target) {
            const engine::Vec3 here = t.position();
            t.SetPosition(here + (target->transform().position() - here) * k);
        }
    }

    // A flat turn, as the level's units make, is one rotation about the local z axis.
    const engine::Vec3 turn = startAngularSpeed * dt * 100.0f;
    const engine::Quat step = turn.x == 0.0f && turn.y == 0.0f
                                  ? glm::angleAxis(glm::radians(turn.z), engine::axis::kForward)
                                  : engine::QuatFromEulerDegrees(turn);
    // Multiplying on the right turns the unit about its own axes. An angular speed of 1 is 100
    // degrees a second.
    t.SetLocalRotation(t.localRotation() * step);

    if (!myImage) myImage = GetComponent<engine::Image>();
    if (engine::Image* image = myImage.Get()) {
        engine::Color c = colorOverLifetimeGradient
                              ? colorOverLifetimeGradient->Evaluate(lifetimeProgression)
                              : engine::Color::White();
        // The curve replaces the gradient's alpha instead of multiplying it.
        if (acTransparency) c.a = acTransparency->Evaluate(lifetimeProgression);
        image->SetColor(c);
    }
    const float size =
        acSizeOverLifetime ? acSizeOverLifetime->Evaluate(lifetimeProgression) : 1.0f;
    t.SetLocalScale(startSize * size);

    // The cap on the timer makes it land exactly on the lifetime, so a lifetime of zero ends in
    // the first Update. Without a pool the unit is still reset and hidden.
    if (lifetimeTimer >= lifetime) {
        if (UiParticleSystemPool* pool = uiParticleSystemPool.Get()) pool->SleepAParticle(this);
        ResetParticleUnit();
    }
}

}  // namespace game
