/*
 * Maps linear progress to eased progress by handing it to the matching tweeny formula. EaseValue
 * settles both ends itself, then picks a formula by enumerator, and Run evaluates it over the
 * range 0 to 1. No state is kept between calls, so the order of calls does not matter.
 */
#include "engine/tween/ease.h"

#include <tweeny/easing.h>

namespace engine {

namespace {

// The tweeny easings differ in type, hence the template. With start 0 and end 1 the interpolated
// value is the eased progress itself: quadraticIn at 0.5 gives 0.25, quadraticOut gives 0.75.
template <class E>
float Run(const E& easing, float t) {
    return easing.run(t, 0.0f, 1.0f);
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The formulas of some eases (expo, elastic) do not reach their ends exactly.
    if (t <= 0.0f) return 0.0f;
    // Progress past the end is held at 1, so overshoot comes from the formulas and not from t.
    if (t >= 1.0f) return 1.0f;
    using tweeny::easing;
    // With no default case, compilers that check enum switches can point out an enumerator added
    // to Ease but not handled here.
    switch (ease) {
        case Ease::kLinear:
            return t;
        case Ease::kInSine:
            return Run(easing::sinusoidalIn, t);
        case Ease::kOutSine:
            return Run(easing::sinusoidalOut, t);
        case Ease::kInOutSine:
            return Run(easing::sinusoidalInOut, t);
        case Ease::kInQuad:
            return Run(easing::quadraticIn, t);
        case Ease::kOutQuad:
            return Run(easing::quadraticOut, t);
        case Ease::kInOutQuad:
            return Run(easing::quadraticInOut, t);
        case Ease::kInCubic:
            return Run(easing::cubicIn, t);
        case Ease::kOutCubic:
            return Run(easing::cubicOut, t);
        case Ease::kInOutCubic:
            return Run(easing::cubicInOut, t);
        case Ease::kInQuart:
            return Run(easing::quarticIn, t);
        case Ease::kOutQuart:
            return Run(easing::quarticOut, t);
        case Ease::kInOutQuart:
            return Run(easing::quarticInOut, t);
        case Ease::kInQuint:
            return Run(easing::quinticIn, t);
        case Ease::kOutQuint:
            return Run(easing::quinticOut, t);
        case Ease::kInOutQuint:
            return Run(easing::quinticInOut, t);
        case Ease::kInExpo:
            return Run(easing::exponentialIn, t);
        case Ease::kOutExpo:
            return Run(easing::exponentialOut, t);
        case Ease::kInOutExpo:
            return Run(easing::exponentialInOut, t);
        case Ease::kInCirc:
            return Run(easing::circularIn, t);
        case Ease::kOutCirc:
            return Run(easing::circularOut, t);
        case Ease::kInOutCirc:
            return Run(easing::circularInOut, t);
        case Ease::kInBack:
            return Run(easing::backIn, t);
        case Ease::kOutBack:
            return Run(easing::backOut, t);
        case Ease::kInOutBack:
            return Run(easing::backInOut, t);
        case Ease::kInElastic:
            return Run(easing::elasticIn, t);
        case Ease::kOutElastic:
            return Run(easing::elasticOut, t);
        case Ease::kInOutElastic:
            return Run(easing::elasticInOut, t);
        case Ease::kInBounce:
            return Run(easing::bounceIn, t);
        case Ease::kOutBounce:
            return Run(easing::bounceOut, t);
        case Ease::kInOutBounce:
            return Run(easing::bounceInOut, t);
    }
    // Reached only by a value that is no enumerator; it then behaves as linear.
    return t;
}

}  // namespace engine
