#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>

namespace engine {

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::Reset() {
    Current() = RenderSettings{};
}

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 0.0f;
    const float d = std::max(distance, 0.0f);
    switch (fogMode) {
        case FogMode::kLinear: {
            const float span = fogEndDistance - fogStartDistance;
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

}  // namespace engine
