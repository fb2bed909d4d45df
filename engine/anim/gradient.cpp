/*
 * Evaluates colour and alpha as two separate keyed tracks, which may differ in key count and
 * times, and joins the results. SetKeys sorts both tracks because Sample relies on time order;
 * outside the keyed range the nearest end key's value holds.
 */
#include "engine/anim/gradient.h"

#include <algorithm>

#include "engine/anim/sort_by_time.h"

namespace engine {

namespace {

// The value of a keyed channel at `time`: `get(key)` reads a key's value as T.
template <class Key, class T, class Get>
T Sample(const PooledVector<Key>& keys, float time, GradientMode mode, T fallback, Get get) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    // The checks above leave time strictly between the first and last keys, so next exists and has
    // a key before it. With keys at 0.25 and 0.75, time 0.5 gives the later key's value in fixed
    // mode and an even mix in blend mode.
    auto next =
        std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.time >= time; });
    if (mode == GradientMode::kFixed || next->time == time) return get(*next);
    const Key& a = *(next - 1);
    const float s = (time - a.time) / (next->time - a.time);
    return get(a) * (1.0f - s) + get(*next) * s;
}

}  // namespace

Gradient::Gradient() : Gradient({{Color::White(), 0.0f}}, {{1.0f, 0.0f}}) {}

Gradient::Gradient(std::initializer_list<GradientColorKey> colorKeys,
                   std::initializer_list<GradientAlphaKey> alphaKeys, GradientMode mode)
    : mode_(mode) {
    SetKeys(colorKeys, alphaKeys);
}

Gradient Gradient::TwoColor(const Color& from, const Color& to) {
    // Alpha needs keys of its own, since Evaluate does not read the alpha of colour keys.
    return Gradient({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

void Gradient::SetKeys(std::initializer_list<GradientColorKey> colorKeys,
                       std::initializer_list<GradientAlphaKey> alphaKeys) {
    color_keys_.assign(colorKeys.begin(), colorKeys.end());
    alpha_keys_.assign(alphaKeys.begin(), alphaKeys.end());
    SortByTime(color_keys_);
    SortByTime(alpha_keys_);
}

Color Gradient::Evaluate(float time) const {
    const Vec3 rgb = Sample(color_keys_, time, mode_, Vec3{1.0f}, [](const GradientColorKey& k) {
        return Vec3{k.color.r, k.color.g, k.color.b};
    });
    const float alpha =
        Sample(alpha_keys_, time, mode_, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
