#pragma once
// Small steps the dive's movers share: approach a value by a bounded step, and turn towards a
// rotation by a normalised linear blend.
#include <algorithm>

#include "engine/core/math.h"

namespace game::dive_math {

// `current` moved towards `target` by at most `maxDelta`.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

inline engine::Vec3 MoveTowards(const engine::Vec3& current, const engine::Vec3& target,
                                float maxDelta) {
    const engine::Vec3 d = target - current;
    const float length = glm::length(d);
    if (length <= maxDelta || length == 0.0f) return target;
    return current + d / length * maxDelta;
}

// A normalised linear blend from `from` to `to` by `t` clamped to [0, 1], the short way round.
inline engine::Quat BlendRotation(const engine::Quat& from, engine::Quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace game::dive_math
