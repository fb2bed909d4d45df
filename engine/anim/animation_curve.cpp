/*
 * Keeps keys ordered by time and reads values between them by blending the two neighbours. The
 * constructors sort once and AddKey inserts in place, so Evaluate can rely on the order for its
 * binary search.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/sort_by_time.h"

namespace engine {

namespace {

bool TimeLess(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : keys_(keys.begin(), keys.end()) {
    SortByTime(keys_);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(keys.begin(), keys.end()) {
    SortByTime(keys_);
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    // Two keys at one time have no slope; 0 avoids dividing by zero.
    const float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
    return AnimationCurve{{time0, value0, slope, slope}, {time1, value1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    return AnimationCurve{{time0, value0, 0.0f, 0.0f}, {time1, value1, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float time0, float time1, float value) {
    return AnimationCurve{{time0, value, 0.0f, 0.0f}, {time1, value, 0.0f, 0.0f}};
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // The first key after `time`; the segment is [a, b].
    auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0, 0, 0}, TimeLess);
    // The end checks above leave time strictly between the first and last keys, so next is neither
    // begin nor end and both neighbours exist.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    // A step holds a's value right up to b, and this must come before infinite tangents reach the
    // sums below.
    if (dt <= 0.0f || std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    // From time 1 to 3, time 1.5 gives s = 0.25; with flat tangents and values 0 to 1 the result
    // is h01 = 0.15625. Tangents are per second, hence the dt factors.
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key, TimeLess);
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

}  // namespace engine
