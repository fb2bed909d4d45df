/*
 * Runs camera shakes and slow motion as routines that advance once a frame. A shake remembers the
 * target's rest position, offsets from it each frame, then restores it and calls the callback.
 * Slow motion lowers the time scale at once and lets its routine raise it again, with
 * isSlowMotionActive blocking a second start until the routine ends.
 */
#include "game/framework/camera_manager.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace game {

engine::GameObject* CameraManager::MainCamera() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? &camera->gameObject() : nullptr;
}

void CameraManager::ShakeDefaultCamera(float duration, float magnitude, bool isCameraLocal,
                                       std::function<void()> onDone) {
    engine::GameObject* camera = MainCamera();
    if (!camera) return;
    StartRoutine(Shake(camera, duration, magnitude, isCameraLocal, std::move(onDone)));
}

void CameraManager::ShakeParentOfCamera(float duration, float magnitude, bool isCameraLocal,
                                        std::function<void()> onDone) {
    engine::GameObject* camera = MainCamera();
    if (!camera) return;
    engine::GameObject* parent = engine::GameObject::Create("Temporary_CameraParent");
    parent->transform().SetPosition(camera->transform().position());
    camera->transform().SetParent(&parent->transform(), true);
    StartRoutine(Shake(parent, duration, magnitude, isCameraLocal, std::move(onDone)));
}

engine::Routine CameraManager::Shake(engine::Ref<engine::GameObject> target, float duration,
                                     float magnitude, bool isCameraLocal,
                                     std::function<void()> done) {
    engine::Transform& t = target->transform();
    const engine::Vec3 rest = isCameraLocal ? t.localPosition() : t.position();
    float elapsed = 0.0f;
    // The time is added after the test, so even a zero duration gives one shaken frame.
    while (elapsed <= duration) {
        elapsed += engine::Time::DeltaTime();
        // Each axis is drawn separately, so the offset can be longer than magnitude: 0.1 on all
        // three axes is about 0.17.
        const engine::Vec3 offset{engine::Random::Range(-1.0f, 1.0f) * magnitude,
                                  engine::Random::Range(-1.0f, 1.0f) * magnitude,
                                  engine::Random::Range(-1.0f, 1.0f) * magnitude};
        if (isCameraLocal) {
            t.SetLocalPosition(rest + offset);
        } else {
            t.SetPosition(rest + offset);
        }
        co_await engine::NextFrame{};
        // The target may be destroyed during the wait, and t would then dangle; the routine ends
        // without calling done.
        if (!target) co_return;
    }
    if (isCameraLocal) {
        t.SetLocalPosition(rest);
    } else {
        t.SetPosition(rest);
    }
    if (done) done();
}

void CameraManager::DoSlowMotion(float duration, float magnitude) {
    if (isSlowMotionActive) return;
    slowMotionDuration = duration;
    isSlowMotionActive = true;
    // Read before any scaling, because the routine multiplies this value every frame and restores
    // it at the end.
    const float baseFixedDelta = engine::Time::FixedDeltaTime();
    engine::Time::SetTimeScale(magnitude);
    StartRoutine(SlowMotion(baseFixedDelta));
}

engine::Routine CameraManager::SlowMotion(float baseFixedDelta) {
    // The physics step follows the time scale, so physics keeps its steps per real second, and
    // gets its own length back at the end.
    auto followScale = [baseFixedDelta] {
        // The floor keeps the physics step above zero when the time scale is 0. With a base of
        // 0.02, a scale of 0.25 gives 0.005.
        engine::Time::SetFixedDeltaTime(baseFixedDelta *
                                        std::max(engine::Time::TimeScale(), 0.01f));
    };
    followScale();
    while (true) {
        co_await engine::NextFrame{};
        // Unscaled time keeps the recovery independent of the slowed clock. From 0.25 with a
        // duration of 2, the scale gains 0.5 per real second and reaches 1 after about 1.5
        // seconds.
        const float grown = engine::Time::TimeScale() +
                            engine::Time::UnscaledDeltaTime() / std::max(slowMotionDuration, 1e-4f);
        if (grown > 1.0f) break;
        engine::Time::SetTimeScale(grown);
        followScale();
    }
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(baseFixedDelta);
    isSlowMotionActive = false;
}

}  // namespace game
