#pragma once
// Game time, advanced by the engine once per frame.
#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime();  // scaled seconds of this frame (fixed delta inside fixed steps)
    static float UnscaledDeltaTime();  // seconds of this frame before time scale
    static double TimeSinceStart();    // scaled seconds since the engine started
    static double UnscaledTime();
    static float FixedDeltaTime();  // 0.02 s by default
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);  // clamped to >= 0
    static std::uint64_t FrameCount();
    static int TargetFrameRate();  // 60 by default
    static void SetTargetFrameRate(int fps);
    static int MaxFixedStepsPerFrame();  // cap so a slow frame does not spiral; 8 by default
    static bool InFixedStep();

    // Engine side.
    static void Reset();
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inFixedStep);
};

}  // namespace engine
