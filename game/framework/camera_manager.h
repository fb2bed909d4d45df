#pragma once
// CameraManager: camera shake and slow motion, ready for interface buttons and content.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class CameraManager : public engine::Behaviour {
public:
    std::function<void()> action;
    bool isSlowMotionActive = false;
    float slowMotionDuration = 0.0f;

    // Shakes the main camera for `duration` seconds by up to `magnitude` on each axis, then puts
    // it back and calls `action`.
    void ShakeDefaultCamera(float duration, float magnitude, bool isCameraLocal,
                            std::function<void()> action = {});
    // The same on a "Temporary_CameraParent" object made the camera's parent (it stays).
    void ShakeParentOfCamera(float duration, float magnitude, bool isCameraLocal,
                             std::function<void()> action = {});
    // Time runs at `magnitude` and recovers to normal speed over `duration` real seconds.
    // Ignored while one is running.
    void DoSlowMotion(float duration, float magnitude);

    // The main camera's object, or nullptr.
    static engine::GameObject* MainCamera();

private:
    engine::Routine Shake(engine::Ref<engine::GameObject> target, float duration, float magnitude,
                          bool isCameraLocal, std::function<void()> done);
    engine::Routine SlowMotion(float baseFixedDelta);
};

}  // namespace game
