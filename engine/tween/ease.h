#pragma once
// The standard easing set: linear, then sine, quad, cubic, quart, quint, expo, circ, back,
// elastic and bounce, each as in, out and in-out. Tweens default to out-quad.
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    kLinear,
    kInSine,
    kOutSine,
    kInOutSine,
    kInQuad,
    kOutQuad,
    kInOutQuad,
    kInCubic,
    kOutCubic,
    kInOutCubic,
    kInQuart,
    kOutQuart,
    kInOutQuart,
    kInQuint,
    kOutQuint,
    kInOutQuint,
    kInExpo,
    kOutExpo,
    kInOutExpo,
    kInCirc,
    kOutCirc,
    kInOutCirc,
    kInBack,
    kOutBack,
    kInOutBack,
    kInElastic,
    kOutElastic,
    kInOutElastic,
    kInBounce,
    kOutBounce,
    kInOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::kOutQuad;

// Eased progress for t in [0, 1]. Exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween
// always ends on its target; back and elastic overshoot in between.
float EaseValue(Ease ease, float t);

}  // namespace engine
