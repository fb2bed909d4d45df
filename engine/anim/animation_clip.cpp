/*
 * Builds animation clips out of keyed curves and samples them into poses. A clip is filled through
 * chained calls that append pose curves, named property curves and timed events. For playback, a
 * running state time is first turned into a time inside the clip, and that time is then used to
 * evaluate the pose curves. The functions in `clips` produce ready-made motions by starting from
 * an empty clip and adding curves to it.
 */
#include "engine/anim/animation_clip.h"

#include <cmath>
#include <numbers>

namespace engine {

// Appends without looking for an earlier curve on the same channel; with duplicates, the one added
// last wins in SamplePose. The returned reference is to this clip, so when called on a temporary
// it must be copied before the statement ends, as the factories below do by returning by value.
AnimationClip& AnimationClip::Curve(PoseChannel channel, AnimationCurve curve) {
    pose.emplace_back(channel, std::move(curve));
    return *this;
}

// Property curves are kept apart from the pose, and SamplePose does not read them.
AnimationClip& AnimationClip::Property(std::string property, AnimationCurve curve) {
    properties.emplace_back(std::move(property), std::move(curve));
    return *this;
}

// Events stay in the order they were added; nothing here sorts them by time.
AnimationClip& AnimationClip::Event(float time, std::string handler) {
    events.push_back({time, std::move(handler)});
    return *this;
}

// With length 2, a looping clip maps 5 to 1, -0.5 to 1.5 and exactly 2 back to 0, while a clip
// that does not loop clamps, so 5 gives 2 and holds the last key.
float AnimationClip::ClipTime(float stateTime) const {
    // Also keeps fmod below from dividing by zero, which would give NaN.
    if (length <= 0.0f) return 0.0f;
    if (!loop) return std::fmin(std::fmax(stateTime, 0.0f), length);
    const float wrapped = std::fmod(stateTime, length);
    return wrapped < 0.0f ? wrapped + length : wrapped;
}

// Evaluates the curves at the time given, without wrapping or clamping it; that is ClipTime's
// work. Channels with no curve keep the default values of AnimatedPose.
AnimatedPose AnimationClip::SamplePose(float time) const {
    AnimatedPose out;
    for (const auto& [channel, curve] : pose) {
        const float v = curve.Evaluate(time);
        switch (channel) {
            case PoseChannel::kPositionX:
                out.position.x = v;
                break;
            case PoseChannel::kPositionY:
                out.position.y = v;
                break;
            case PoseChannel::kPositionZ:
                out.position.z = v;
                break;
            case PoseChannel::kRotationX:
                out.eulerDegrees.x = v;
                break;
            case PoseChannel::kRotationY:
                out.eulerDegrees.y = v;
                break;
            case PoseChannel::kRotationZ:
                out.eulerDegrees.z = v;
                break;
            case PoseChannel::kScaleX:
                out.scale.x = v;
                break;
            case PoseChannel::kScaleY:
                out.scale.y = v;
                break;
            case PoseChannel::kScaleZ:
                out.scale.z = v;
                break;
        }
    }
    return out;
}

namespace clips {

namespace {

// 0 at both ends and `peak` half way, flat at all three keys.
AnimationCurve Hump(float base, float peak, float length) {
    // Both ends hold `base`, so a looping clip restarts without a jump.
    return AnimationCurve{
        {0.0f, base, 0.0f, 0.0f}, {length * 0.5f, peak, 0.0f, 0.0f}, {length, base, 0.0f, 0.0f}};
}

AnimationClip Clip(std::string name, float length, bool loop) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = loop;
    return clip;
}

}  // namespace

// Has no curves, so sampling it gives the default pose at any time; the length only sets where its
// time wraps.
AnimationClip Still(std::string name, float length) {
    return Clip(std::move(name), length, true);
}

AnimationClip Bob(std::string name, float height, float period) {
    return Clip(std::move(name), period, true)
        .Curve(PoseChannel::kPositionY, Hump(0.0f, height, period));
}

// The period must not be zero, since the slope divides by it. For 10 degrees over 2 seconds the
// keys are 0, 10, 0, -10, 0 at 0, 0.5, 1, 1.5 and 2 seconds, with a slope of about 31.4 degrees
// per second at the crossings.
AnimationClip Tilt(std::string name, float degrees, float period) {
    // A sine through its quarter points, with the sine's slope where it crosses zero.
    const float slope = degrees * 2.0f * std::numbers::pi_v<float> / period;
    const float q = period * 0.25f;
    AnimationCurve curve{{0.0f, 0.0f, slope, slope},
                         {q, degrees, 0.0f, 0.0f},
                         {2.0f * q, 0.0f, -slope, -slope},
                         {3.0f * q, -degrees, 0.0f, 0.0f},
                         {period, 0.0f, slope, slope}};
    return Clip(std::move(name), period, true).Curve(PoseChannel::kRotationZ, std::move(curve));
}

AnimationClip Squash(std::string name, float amount, float period, bool loop) {
    // The sides widen by half of what the height loses, which roughly keeps the volume: an amount
    // of 0.2 gives 0.8 * 1.1 * 1.1 = 0.968 at the middle.
    const float wide = 1.0f + amount * 0.5f;
    return Clip(std::move(name), period, loop)
        .Curve(PoseChannel::kScaleY, Hump(1.0f, 1.0f - amount, period))
        .Curve(PoseChannel::kScaleX, Hump(1.0f, wide, period))
        .Curve(PoseChannel::kScaleZ, Hump(1.0f, wide, period));
}

AnimationClip Pulse(std::string name, float amount, float duration, bool loop) {
    const float big = 1.0f + amount;
    return Clip(std::move(name), duration, loop)
        .Curve(PoseChannel::kScaleX, Hump(1.0f, big, duration))
        .Curve(PoseChannel::kScaleY, Hump(1.0f, big, duration))
        .Curve(PoseChannel::kScaleZ, Hump(1.0f, big, duration));
}

// Does not loop, so ClipTime holds it at `toAlpha` once the duration has passed.
AnimationClip Fade(std::string name, float fromAlpha, float toAlpha, float duration) {
    return Clip(std::move(name), duration, false)
        .Property("alpha", AnimationCurve::Linear(0.0f, fromAlpha, duration, toAlpha));
}

AnimationClip Slide(std::string name, const Vec3& fromOffset, const Vec3& toOffset,
                    float duration) {
    AnimationClip clip = Clip(std::move(name), duration, false);
    const PoseChannel channels[] = {PoseChannel::kPositionX, PoseChannel::kPositionY,
                                    PoseChannel::kPositionZ};
    for (int i = 0; i < 3; ++i) {
        // An axis that is zero at both ends gets no curve. One with a constant offset other than
        // zero still needs its curve, or the offset would be lost.
        if (fromOffset[i] == 0.0f && toOffset[i] == 0.0f) continue;
        clip.Curve(channels[i],
                   AnimationCurve::EaseInOut(0.0f, fromOffset[i], duration, toOffset[i]));
    }
    return clip;
}

}  // namespace clips

}  // namespace engine
