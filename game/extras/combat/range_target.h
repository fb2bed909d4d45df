#pragma once
// RangeTarget: a practice dummy on the range. It flinches at every hit; when its health runs out
// it falls as a ragdoll, and after a while it stands up again whole, with its health bar back.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class Health;
class RegdollController;

class RangeTarget : public engine::Behaviour {
public:
    engine::Ref<Health> health;
    engine::Ref<RegdollController> ragdoll;
    engine::Ref<engine::Collider> hitCollider;  // what bullets hit while it stands
    float standUpDelay = 3.0f;
    engine::Vec3 fallPush{0.0f, 1.0f, 3.0f};  // impulse on each part as it falls

    bool standing() const { return standing_; }

    // Remembers the parts' standing poses.
    void Start() override;
    void Update() override;

private:
    struct Pose {
        engine::Vec3 position;
        engine::Quat rotation;
    };
    void Fall();
    void StandUp();

    std::vector<Pose> poses_;
    bool standing_ = true;
    float lastHealth_ = 0.0f;
};

}  // namespace game
