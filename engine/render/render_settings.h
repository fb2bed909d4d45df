#pragma once
// RenderSettings: the scene-wide lighting and fog that the window renderer applies: one
// directional light (the sun), an ambient colour, distance fog that can be switched off, the
// sky that cameras clearing to it draw, and the light under water.
#include "engine/core/math.h"

namespace engine {

enum class FogMode { kLinear, kExponential, kExponentialSquared };

// What a camera clearing to the sky sees where nothing is drawn: a gradient from the horizon up
// to the zenith with a glow around the sun, and beyond the horizon line the open sea, hazy
// where it meets the sky.
struct SkySettings {
    Color zenith{0.27f, 0.56f, 0.86f, 1.0f};
    Color horizon{0.82f, 0.92f, 0.97f, 1.0f};
    Color sea{0.14f, 0.45f, 0.64f, 1.0f};
};

// Under the water's surface the light fades the deeper it goes: the fog closes in and darkens
// with the camera's depth, and a surface gets less sunlight the deeper it lies. Near the
// surface the fog is the settings' own (fogColor, fogEndDistance); from `deepAt` metres down
// it is `deepFogColor` ending at `deepFogEnd`, and `deepLight` of the sunlight is left.
struct UnderwaterSettings {
    bool enabled = false;
    float surfaceHeight = 0.0f;  // world height of the surface
    float deepAt = 100.0f;
    Color deepFogColor{0.02f, 0.08f, 0.16f, 1.0f};
    float deepFogEnd = 25.0f;
    float deepLight = 0.3f;
};

// The fog and light at one depth under water.
struct UnderwaterLight {
    Color fogColor;
    float fogEndDistance = 0.0f;
    float light = 1.0f;  // share of the sunlight left
};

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

    SkySettings sky;
    UnderwaterSettings underwater;

    // The settings in force; game code changes them in place.
    static RenderSettings& Current();
    // Back to the defaults above (tests, scene builders).
    static void Reset();
    // How much fog covers a point at `distance` from the camera: 0 none, 1 fully fogged.
    float FogFactor(float distance) const;
    // How deep `height` lies under the water's surface, from 0 at the surface (and above it)
    // to 1 at `underwater.deepAt` and below.
    float DepthShare(float height) const;
    // The fog and light a camera at `height` sees: the surface's above the water, the deep
    // ones from `deepAt` down, blended between.
    UnderwaterLight UnderwaterAt(float height) const;
};

}  // namespace engine
