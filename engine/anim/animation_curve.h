#pragma once
// AnimationCurve: a value over time given by keys with in and out tangents (slopes in value per
// second), evaluated as a cubic Hermite spline between neighbouring keys. Before the first key
// and after the last the curve holds the end values. An infinite tangent makes a step.
#include <initializer_list>
#include <vector>

#include "engine/core/block_pool.h"

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line (tangents equal to its slope).
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    // Flat at both ends: from (0, 0) to (1, 1) this is 3t^2 - 2t^3.
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);
    static AnimationCurve Constant(float time0, float time1, float value);

    float Evaluate(float time) const;

    // Inserts in time order (after keys of the same time); returns the key's index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    void RemoveKey(int index);  // ignores an index out of range
    const PooledVector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    // Of the block pool: curves are made for tweens and flights all through play.
    PooledVector<Keyframe> keys_;
};

}  // namespace engine
