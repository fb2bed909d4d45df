/*
 * Moves its object in a straight line from start to end over timeToReach seconds, with a curve
 * adding height on top. The Initialized overloads that take arguments store the target and end in
 * Restart, which captures the start position and zeroes the clock. Update then places the object
 * each frame until the flight ends and the callbacks run. LateUpdate notes where the object ended
 * the frame, and the next Update derives the facing from that.
 */
#include "game/restaurant/floor/parabola_move.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

engine::AnimationCurve ParabolaMove::DefaultCurve() {
    engine::AnimationCurve c;
    c.AddKey(engine::Keyframe{0.0f, 0.0f, 0.0f, 90.0f});
    c.AddKey(engine::Keyframe{0.5f, 1.0f, 0.0f, 0.0f});
    c.AddKey(engine::Keyframe{1.0f, 0.0f, 90.0f, 0.0f});
    return c;
}

void ParabolaMove::Awake() {
    startPosition = transform().position();
    lastPostion = startPosition;
    if (playOnAwake) {
        action = nullptr;
        landing = nullptr;
        Initialized();
    }
}

// After a finished flight the clock still stands at its end, so this overload would land again at
// once; the overloads with arguments begin a fresh flight.
void ParabolaMove::Initialized() {
    initialized = true;
}

void ParabolaMove::Restart() {
    startPosition = transform().position();
    lastPostion = startPosition;
    time = 0.0f;
    initialized = true;
}

void ParabolaMove::Configure(float timeToReach_, engine::AnimationCurve curve_, float height_,
                             bool lookForwardOnMove_, bool destroyOnComplete_) {
    timeToReach = timeToReach_;
    curve = std::move(curve_);
    height = height_;
    lookForwardOnMove = lookForwardOnMove_;
    destroyOnComplete = destroyOnComplete_;
}

void ParabolaMove::Initialized(engine::Transform* endPoint_, float timeToReach_,
                               engine::AnimationCurve curve_, float height_,
                               bool lookForwardOnMove_, bool destroyOnComplete_,
                               std::function<void()> action_) {
    endPoint = endPoint_ ? &endPoint_->gameObject() : nullptr;
    Configure(timeToReach_, std::move(curve_), height_, lookForwardOnMove_, destroyOnComplete_);
    action = std::move(action_);
    Restart();
}

void ParabolaMove::Initialized(const engine::Vec3& endPositoin, float timeToReach_,
                               engine::AnimationCurve curve_, float height_,
                               bool lookForwardOnMove_, bool destroyOnComplete_,
                               std::function<void()> action_) {
    Configure(timeToReach_, std::move(curve_), height_, lookForwardOnMove_, destroyOnComplete_);
    Initialized(endPositoin, std::move(action_));
}

// Keeps the duration, curve, height and flags already set. The target object must be cleared, or
// Update would overwrite the fixed end position with the target's.
void ParabolaMove::Initialized(const engine::Vec3& endPositoin, std::function<void()> action_) {
    endPoint = nullptr;
    endPosition = endPositoin;
    action = std::move(action_);
    Restart();
}

void ParabolaMove::Update() {
    if (!initialized) return;
    // The target is read again each frame so the flight follows it; if it is destroyed midway, the
    // last position read remains the end.
    if (engine::GameObject* target = endPoint.Get()) endPosition = target->transform().position();
    time += engine::Time::DeltaTime();
    const float t = timeToReach > 0.0f ? std::clamp(time / timeToReach, 0.0f, 1.0f) : 0.0f;
    // Progress is stretched to the curve's own length: a curve ending at 2 is read at 1 when the
    // flight is half done.
    const float v = curve.Evaluate(t * curve.EndTime());
    engine::Transform& self = transform();
    // With the default curve and a height of 3, a flight from (0, 0, 0) to (4, 0, 0) is at (2, 3,
    // 0) halfway.
    self.SetPosition(startPosition + t * (endPosition - startPosition) +
                     engine::Vec3{0.0f, height * v, 0.0f});
    if (lookForwardOnMove) {
        const engine::Vec3 along = self.position() - lastPostion;
        // A step this short gives no usable direction, so the rotation is kept.
        if (glm::dot(along, along) > 1e-12f) {
            const engine::Quat look = engine::LookRotation(along, engine::axis::kUp);
            engine::Quat r = self.rotation();
            r.y = look.y;
            r.w = look.w;
            self.SetRotation(r);
        }
    }
    if (t >= 1.0f) {
        // Cleared before the callbacks run, so a callback may start a new flight on this component
        // without having its flag wiped afterwards.
        initialized = false;
        // The completions may hand the item back to the pool; take them out of the fields first.
        engine::Function<void()> done = std::move(action);
        engine::Function<void()> landed = std::move(landing);
        if (done) done();
        if (landed) landed();
    }
    // Removes the component, not its object. A callback that began a new flight has set the clock
    // back to 0, so with a positive duration the component stays.
    if (destroyOnComplete && time >= timeToReach) engine::Destroy(this);
}

void ParabolaMove::LateUpdate() {
    lastPostion = transform().position();
}

}  // namespace game
