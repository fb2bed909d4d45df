#pragma once
// Rotate: spins its object about the vertical axis at 100 degrees per second.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class Rotate : public engine::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    engine::Vec3 angle{0.0f};  // world Euler angles, degrees

    void Start() override;
    void Update() override;
};

}  // namespace game
