/*
 * Moves its object after one target and turns it towards another. Update or FixedUpdate, whichever
 * updateMethod names, runs Step with the matching time step; Step smooths the position with
 * SmoothDamp, filters each axis through AcceptAxis and then does the look. The spring velocity is
 * carried from step to step.
 */
#include "game/restaurant/floor/target_follower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace game {

engine::Vec3 SmoothDamp(const engine::Vec3& current, const engine::Vec3& target,
                        engine::Vec3& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it. For smoothTime 0.25 and deltaTime 0.02, omega is 8,
    // x is 0.16 and decay about 0.852; from rest, a gap of 1 shrinks to 1.16 * 0.852, about 0.989.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 change = current - target;
    const engine::Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    engine::Vec3 output = target + (change + temp) * decay;
    // Never overshoot the target.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        // output equals target by now, so the velocity becomes zero and the next step starts from
        // rest.
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : engine::Vec3{0.0f};
    }
    return output;
}

float AcceptAxis(AcceptedValueType accepted, float current, float next) {
    switch (accepted) {
        case AcceptedValueType::NONE:
            return current;
        case AcceptedValueType::ONLY_POSITIVE:
            // Lets the value only rise: current 2 and next 1.5 stay at 2, while next 2.5 is taken.
            return next < current ? current : next;
        case AcceptedValueType::ONLY_NEGETIVE:
            return next > current ? current : next;
        case AcceptedValueType::BOTH:
            break;
    }
    return next;
}

void TargetFollower::Update() {
    if (updateMethod == UpdateMethod::UPDATE) Step(engine::Time::DeltaTime());
}

void TargetFollower::FixedUpdate() {
    if (updateMethod == UpdateMethod::FIXED_UPDATE) Step(engine::Time::FixedDeltaTime());
}

void TargetFollower::Step(float deltaTime) {
    engine::Transform& self = transform();
    if (followEnable && followTarget) {
        const engine::Vec3 current = self.position();
        const engine::Vec3 next = SmoothDamp(current, followTarget->position() + followOffset,
                                             velocity, followSmoothness, deltaTime);
        self.SetPosition(engine::Vec3{AcceptAxis(followX, current.x, next.x),
                                      AcceptAxis(followY, current.y, next.y),
                                      AcceptAxis(followZ, current.z, next.z)});
    }
    if (lookEnable && lookTarget) {
        // Uses the position just set above, so the look is aimed from where the object now stands.
        const engine::Vec3 along = lookTarget->position() + lookOffset - self.position();
        // Target and object practically coincide, which gives no direction to look along; the
        // rotation is kept.
        if (glm::dot(along, along) < 1e-12f) return;
        const engine::Quat look = engine::LookRotation(along, engine::axis::kUp);
        const engine::Quat current = self.rotation();
        engine::Quat wanted = look;
        // The limits compare quaternion components, not angles, and w is always that of the full
        // look rotation.
        wanted.x = AcceptAxis(lookX, current.x, look.x);
        wanted.y = AcceptAxis(lookY, current.y, look.y);
        wanted.z = AcceptAxis(lookZ, current.z, look.z);
        // The blend runs from wanted to current: 0 turns at once, 0.9 covers about a tenth of the
        // way per step, and 1 never turns.
        self.SetRotation(glm::normalize(glm::slerp(wanted, current, lookSmoothness)));
    }
}

}  // namespace game
