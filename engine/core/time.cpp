/*
 * Keeps one process-wide clock that BeginFrame moves on and the getters read. Between
 * SetInFixedStep(true) and SetInFixedStep(false), DeltaTime returns the fixed step instead of the
 * frame's, so the same update code works in both.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

namespace {

struct TimeState {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float fixedDelta = 0.02f;
    float scale = 1.0f;
    std::uint64_t frames = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

TimeState& State() {
    static TimeState state;
    return state;
}

}  // namespace

float Time::DeltaTime() {
    return State().inFixedStep ? State().fixedDelta : State().delta;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDelta;
}
double Time::TimeSinceStart() {
    return State().time;
}
double Time::UnscaledTime() {
    return State().unscaledTime;
}
float Time::FixedDeltaTime() {
    return State().fixedDelta;
}
void Time::SetFixedDeltaTime(float seconds) {
    // A zero or negative step is raised to 0.0001 s.
    State().fixedDelta = std::max(seconds, 0.0001f);
}
float Time::TimeScale() {
    return State().scale;
}
void Time::SetTimeScale(float scale) {
    State().scale = std::max(scale, 0.0f);
}
std::uint64_t Time::FrameCount() {
    return State().frames;
}
int Time::TargetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
int Time::MaxFixedStepsPerFrame() {
    return 8;
}
bool Time::InFixedStep() {
    return State().inFixedStep;
}

void Time::Reset() {
    // Settings such as the scale and target frame rate go back to their defaults too.
    State() = TimeState{};
}

void Time::BeginFrame(float unscaledDelta) {
    TimeState& s = State();
    // A negative frame time counts as zero, so the clocks never run backwards. A 0.1 s frame at
    // scale 0.5 adds 0.05 to time and 0.1 to unscaledTime.
    s.unscaledDelta = std::max(unscaledDelta, 0.0f);
    s.delta = s.unscaledDelta * s.scale;
    s.time += s.delta;
    s.unscaledTime += s.unscaledDelta;
    ++s.frames;
}

void Time::SetInFixedStep(bool inFixedStep) {
    State().inFixedStep = inFixedStep;
}

}  // namespace engine
