#pragma once
// AnimationClip: what an animator state shows. A clip is a set of curves over its length: pose
// offsets (position, Euler angles in degrees, scale factors) applied on top of the object's own
// pose, named values (such as "alpha") handed to setters the object binds, and events that call
// named handlers at set times. The builders below make the simple procedural clips the game
// reads states by: bob, tilt, squash, pulse, fade, slide.
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/math.h"

namespace engine {

enum class PoseChannel {
    kPositionX,
    kPositionY,
    kPositionZ,
    kRotationX,
    kRotationY,
    kRotationZ,
    kScaleX,
    kScaleY,
    kScaleZ,
};

// Offsets from the pose the object has of its own; the zero pose changes nothing.
struct AnimatedPose {
    Vec3 position{0.0f};
    Vec3 eulerDegrees{0.0f};
    Vec3 scale{1.0f};  // factors
    bool operator==(const AnimatedPose&) const = default;
};

struct ClipEvent {
    float time = 0.0f;  // seconds into the clip
    std::string handler;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<std::pair<PoseChannel, AnimationCurve>> pose;
    std::vector<std::pair<std::string, AnimationCurve>> properties;
    std::vector<ClipEvent> events;

    AnimationClip& Curve(PoseChannel channel, AnimationCurve curve);
    AnimationClip& Property(std::string property, AnimationCurve curve);
    AnimationClip& Event(float time, std::string handler);

    // The pose at `time` seconds (already wrapped or clamped to the clip).
    AnimatedPose SamplePose(float time) const;
    // Wraps a looping clip's time into [0, length], clamps a one-shot clip's.
    float ClipTime(float stateTime) const;
};

namespace clips {

// Holds the object's own pose.
AnimationClip Still(std::string name, float length = 1.0f);
// Rises `height` and settles back, every `period` seconds.
AnimationClip Bob(std::string name, float height, float period);
// Rocks about the local z axis by up to `degrees` either way, every `period` seconds.
AnimationClip Tilt(std::string name, float degrees, float period);
// Flattens by `amount` (0.2 is a fifth lower, a tenth wider) and recovers over `period`.
AnimationClip Squash(std::string name, float amount, float period, bool loop = true);
// Grows by `amount` and shrinks back over `duration` (a "look here" pop).
AnimationClip Pulse(std::string name, float amount, float duration, bool loop = false);
// The "alpha" property from one value to another.
AnimationClip Fade(std::string name, float fromAlpha, float toAlpha, float duration);
// A position offset from one value to another, eased in and out.
AnimationClip Slide(std::string name, const Vec3& fromOffset, const Vec3& toOffset, float duration);

}  // namespace clips

}  // namespace engine
