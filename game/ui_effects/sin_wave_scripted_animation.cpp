/*
 * Moves an object by adding a sine offset to a remembered pose. InitializeAnim must store that
 * pose before a thread takes part, and StartAnim lets Update run. Every frame works from the
 * stored pose rather than the current one, so offsets do not build up.
 */
#include "game/ui_effects/sin_wave_scripted_animation.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace game {

void SinWaveScriptedAnimation::Start() {
    InitializeAnim();
    if (runOnStart) StartAnim();
}

// Calling this in mid-sway makes the displaced pose the new centre.
void SinWaveScriptedAnimation::InitializeAnim() {
    const engine::Transform& t = transform();
    for (SinWaveAnimationThread& thread : sinWaveAnimationThreads) {
        thread.animation = this;
        thread.initialGlobalPos = t.position();
        thread.initialLocalPos = t.localPosition();
        thread.initialGlobalRotV3 = t.eulerAngles();
        thread.initialLocalRotV3 = t.localEulerAngles();
        thread.initialLocalScale = t.localScale();
        thread.isInitialized = true;
    }
}

void SinWaveScriptedAnimation::Update() {
    if (!isRunning) return;
    engine::Transform& t = transform();
    const float dt = engine::Time::DeltaTime();
    const bool still = shownOnly && !engine::Camera::FramesDrawn();
    for (SinWaveAnimationThread& th : sinWaveAnimationThreads) {
        // A thread added after InitializeAnim has no stored pose and is skipped until it runs
        // again.
        if (!th.isInitialized) continue;
        // At speed 0.5, multiplier 1 and a 0.02 s frame, this adds 3.6 degrees, so a full wave
        // takes 2 s.
        th.sinAngle += dt * th.speed * masterSpeedMultiplier * 360.0f;
        // Keeps the angle small, so float precision holds in long runs. One subtraction is enough
        // while a frame advances by no more than a full turn.
        if (th.sinAngle > 360.0f) th.sinAngle -= 360.0f;
        // The value moves the object and nothing else: a still wave keeps only its time.
        if (still) continue;
        th.sinValue = std::sin(glm::radians(th.offsetOfSinAngle + masterOffsetAngle + th.sinAngle));
        if (th.isAffectingPos) {
            const engine::Vec3 d =
                engine::Vec3{th.positionXTransitionMul, th.positionYTransitionMul,
                             th.positionZTransitionMul} *
                th.sinValue;
            // Global pins the object around its starting world position even if its parent moves;
            // Local lets it follow the parent.
            if (th.simulationSpaceForPosition == SimulationSpace::Global) {
                t.SetPosition(th.initialGlobalPos + d);
            } else {
                t.SetLocalPosition(th.initialLocalPos + d);
            }
        }
        // Amounts are degrees: a multiplier of 10 swings the axis from -10 to +10 around its
        // start.
        if (th.isAffectingRot) {
            const engine::Vec3 d =
                engine::Vec3{th.rotationXTransitionMul, th.rotationYTransitionMul,
                             th.rotationZTransitionMul} *
                th.sinValue;
            if (th.simulationSpaceForRotation == SimulationSpace::Global) {
                t.SetEulerAngles(th.initialGlobalRotV3 + d);
            } else {
                t.SetLocalEulerAngles(th.initialLocalRotV3 + d);
            }
        }
        // The offset is added, not multiplied: a start scale of 1 with amount 0.2 runs between 0.8
        // and 1.2.
        if (th.isAffectingScale) {
            t.SetLocalScale(th.initialLocalScale + engine::Vec3{th.scaleXTransitionMul,
                                                                th.scaleYTransitionMul,
                                                                th.scaleZTransitionMul} *
                                                       th.sinValue);
        }
    }
}

}  // namespace game
