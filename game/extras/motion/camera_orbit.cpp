/*
 * Advances the yaw with time, then sets the camera at a fixed distance from the target and turns
 * it to face it.
 */
#include "game/extras/motion/camera_orbit.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

void CameraOrbit::LateUpdate() {
    // The yaw keeps advancing while there is no target.
    yRot += sensitivity * engine::Time::DeltaTime();
    if (!target) return;
    const engine::Quat rotation = engine::QuatFromEulerDegrees({xRot, yRot, 0.0f});
    transform().SetPosition(target->position() + rotation * engine::Vec3{0.0f, 0.0f, distance});
    transform().LookAt(target->position(), engine::axis::kUp);
}

}  // namespace game
