#include "game/restaurant/floor/start_camera_shot.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

void StartCameraShot::LateUpdate() {
    engine::Transform& self = transform();
    const engine::Quat shot = engine::QuatFromEulerDegrees(shotEuler);
    if (gameState == GameState::GAME_INITIALIZED) {
        if (!held_) playRotation_ = self.rotation();  // the follow view's, until the game says
        // The follower may have moved the camera this frame: the shot holds until the tap.
        self.SetPosition(shotPosition);
        self.SetRotation(shot);
        held_ = true;
        turned_ = -1.0f;
        shown_ = shot;
        return;
    }
    if (turned_ < 0.0f && !held_) return;
    if (held_) {
        held_ = false;
        turned_ = 0.0f;
    }
    // The game aims the camera as play starts (and may again during the turn): turn towards
    // where it aimed.
    if (self.rotation() != shown_) playRotation_ = self.rotation();
    turned_ += engine::Time::DeltaTime();
    const float t = std::clamp(turned_ / std::max(turnSeconds, 1e-3f), 0.0f, 1.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    shown_ = glm::normalize(glm::slerp(shot, playRotation_, eased));
    self.SetRotation(shown_);
    if (t >= 1.0f) turned_ = -1.0f;
}

}  // namespace game
