/*
 * Accumulates its own angle and writes it back whole each frame, so rotations made elsewhere are
 * overwritten.
 */
#include "game/extras/motion/rotate.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

void Rotate::Start() {
    angle = transform().eulerAngles();
}

void Rotate::Update() {
    angle.y += kDegreesPerSecond * engine::Time::DeltaTime();
    transform().SetEulerAngles(angle);
}

}  // namespace game
