/*
 * Holds the one shared settings object and works out fog cover and underwater light from its
 * values. UnderwaterAt turns a height into a share through DepthShare and blends surface and deep
 * values by it; neither reads underwater.enabled.
 */
#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>

namespace engine {

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::Reset() {
    // Assigns into the same object, so references taken from Current() stay valid.
    Current() = RenderSettings{};
}

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 0.0f;
    const float d = std::max(distance, 0.0f);
    switch (fogMode) {
        case FogMode::kLinear: {
            const float span = fogEndDistance - fogStartDistance;
            // Avoids dividing by a zero or negative span; the fog becomes a hard step at the end
            // distance.
            if (span <= 0.0f) return d >= fogEndDistance ? 1.0f : 0.0f;
            return std::clamp((d - fogStartDistance) / span, 0.0f, 1.0f);
        }
        case FogMode::kExponential:
            return 1.0f - std::exp(-fogDensity * d);
        case FogMode::kExponentialSquared: {
            const float x = fogDensity * d;
            return 1.0f - std::exp(-x * x);
        }
    }
    return 0.0f;
}

float RenderSettings::DepthShare(float height) const {
    const float depth = underwater.surfaceHeight - height;
    // Written as a negated test so that NaN also returns here.
    if (!(depth > 0.0f)) return 0.0f;
    if (!(underwater.deepAt > 0.0f)) return 1.0f;
    return std::min(depth / underwater.deepAt, 1.0f);
}

UnderwaterLight RenderSettings::UnderwaterAt(float height) const {
    const float t = DepthShare(height);
    UnderwaterLight at;
    at.fogColor = Lerp(fogColor, underwater.deepFogColor, t);
    at.fogEndDistance = fogEndDistance + (underwater.deepFogEnd - fogEndDistance) * t;
    // The fog never ends before it starts, whatever the data say.
    at.fogEndDistance = std::max(at.fogEndDistance, fogStartDistance + 0.5f);
    // Halfway down with deepLight 0.3, this gives 1 - 0.7 * 0.5 = 0.65.
    at.light = 1.0f + (underwater.deepLight - 1.0f) * t;
    return at;
}

}  // namespace engine
