#pragma once
// RenderSettings: the scene-wide lighting and fog that the window renderer applies: one
// directional light (the sun), an ambient colour and distance fog that can be switched off.
#include "engine/core/math.h"

namespace engine {

enum class FogMode { kLinear, kExponential, kExponentialSquared };

struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::kLinear;
    Color fogColor{0.55f, 0.75f, 0.85f, 1.0f};
    float fogStartDistance = 20.0f;  // linear
    float fogEndDistance = 120.0f;   // linear
    float fogDensity = 0.02f;        // exponential modes

    Color ambientLight{0.45f, 0.47f, 0.52f, 1.0f};
    Vec3 sunDirection{-0.4f, -1.0f, 0.35f};  // the way the light travels (normalized on use)
    Color sunColor{1.0f, 0.96f, 0.88f, 1.0f};
    float sunIntensity = 1.0f;
    bool sunShadows = true;

    // The settings in force; game code changes them in place.
    static RenderSettings& Current();
    // Back to the defaults above (tests, scene builders).
    static void Reset();
    // How much fog covers a point at `distance` from the camera: 0 none, 1 fully fogged.
    float FogFactor(float distance) const;
};

}  // namespace engine
